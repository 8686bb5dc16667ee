#pragma once
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/frame/Sequence.hpp"

namespace platform {

// A component with the life cycle the engine drives. Every callback is optional:
// - Awake: once, when the object is first active in the hierarchy (at AddComponent when it
//   already is; at the end of a scene build or template instantiation for objects made there),
//   whether or not the behaviour is enabled.
// - OnEnable / OnDisable: each time IsActiveAndEnabled turns true / false (object activation
//   in the hierarchy, SetEnabled, destruction).
// - Start: once, in the first frame in which it is active and enabled, before any Update of that
//   frame.
// - Update, then LateUpdate (after the frame's sequences), every frame while active and enabled.
// - OnDestroy: when the object (or this behaviour) is freed, if Awake ran.
// - OnApplicationPause(true/false) when the app is sent to the background and back, while
//   active and enabled (Engine::SetApplicationPaused says when and in which order).
// Timed sequences belong to their behaviour: they stop when the object becomes inactive in the
// hierarchy or is destroyed (disabling only the behaviour leaves them running).
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Runs `sequence` now up to its first wait, then on from frame to frame. Does nothing (and
    // returns an empty handle) when the object is inactive in the hierarchy, which includes
    // while its OnDisable and OnDestroy run.
    SequenceHandle StartSequence(Sequence sequence);
    // Stops one sequence of this behaviour; its coroutine is freed. Unknown handles do nothing.
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    // Whether the sequence is still running (not finished, not stopped).
    bool IsSequenceRunning(SequenceHandle handle) const;

protected:
    Behaviour() = default;
    void onEnabledChanged() override;

private:
    friend class GameObject;
    friend struct EngineState;
    bool awoken_ = false;
    bool enabledCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    int liveSequences_ = 0;        // started and not yet freed
};

}  // namespace platform
