#pragma once
#include <string>

#include "platform/facilities/KeyValueStore.hpp"

namespace progress {

// Every stored key with its value as one JSON object, for the --print-progress support flag:
// ints as JSON numbers, stored texts as JSON strings exactly as stored (a stored list stays the
// string "[6,5,1,4,3,2,0,7]"). Members in key order, indented by two spaces.
std::string ProgressDump(const platform::KeyValueStore& store);

}  // namespace progress
