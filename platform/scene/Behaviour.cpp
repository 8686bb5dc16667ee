/*
 * Hands sequence requests to the one engine state, with this behaviour as the owner.
 */
#include "platform/scene/Behaviour.hpp"

#include "platform/frame/EngineInternal.hpp"

namespace platform {

Behaviour::~Behaviour() = default;

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return EngineState::Get().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
    EngineState& e = EngineState::Get();
    SequenceTask* task = e.FindTask(handle.id);
    // The owner check makes another behaviour's handle do nothing here.
    if (task && task->owner == this) e.Stop(task);
}

void Behaviour::StopAllSequences() { EngineState::Get().StopAllOf(this); }

bool Behaviour::IsSequenceRunning(SequenceHandle handle) const {
    SequenceTask* task = EngineState::Get().FindTask(handle.id);
    // A task may still be found after it is marked stopped or dead, so finding it is not enough.
    return task && task->owner == this && !task->stopped && !task->dead;
}

void Behaviour::onEnabledChanged() { EngineState::Get().RefreshObject(gameObject()); }

}  // namespace platform
