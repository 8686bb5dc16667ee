#pragma once
#include "platform/facilities/KeyValueStore.hpp"

// What every store promises about batches, checked on an empty `store` of any back end:
// nesting, writes and deletes read back inside the batch, AfterCommit actions run once the
// outermost batch has ended (in order, at once outside a batch), and a batch of no writes.
// What a kill does to a batch depends on the back end and is tested beside it.
void ExpectBatchContract(platform::KeyValueStore& store);
