#pragma once
// The animation controller of an animal: named states, each a clip (looping or played once), and
// bool parameters that switch between two states ("isWalk": idle when false, walk when true).
//
// The controller is always in one state (the default state, the first added unless set, from the
// moment it becomes active). Play(state) enters a state at once from its start; a change of a bool
// parameter cross-fades to the state it names. A state played once holds its last pose at its
// end, or goes on to its `next` state when one is named. Everything stops while inactive; on
// becoming active again the controller starts over in its default state, or in the state a true
// parameter leads to from there (parameters keep their values).

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/tween/ClipPlayer.hpp"

namespace platform {

class AnimalController : public Behaviour {
public:
    // Adds (or replaces) state `name` playing `clip` (its own name is ignored; clip.loop says whether
    // it loops); `next` is the state entered when a once-played clip ends (empty: stay).
    void AddState(const std::string& name, AnimationClip clip, const std::string& next = {});
    bool HasState(const std::string& name) const { return player_.HasClip(name); }
    // The state entered on becoming active.
    void SetDefaultState(const std::string& name) { defaultState_ = name; }
    // Declares bool `parameter` (false at first): false means state `whenFalse`, true `whenTrue`;
    // a change cross-fades over `fadeSeconds`.
    void AddBool(const std::string& parameter, const std::string& whenFalse, const std::string& whenTrue,
                 float fadeSeconds = 0.1f);

    // Sets `parameter`; a change moves to the state it names. Unknown parameters are ignored.
    void SetBool(const std::string& parameter, bool value);
    // The value of `parameter`; false when unknown.
    bool GetBool(const std::string& parameter) const;
    // Enters `state` now, from its start (again when it is the current state). False when unknown
    // or inactive.
    bool Play(const std::string& state);
    // The state the controller is in (empty before it first became active).
    const std::string& CurrentState() const { return current_; }
    // Whether the current state's clip still runs (a held once-played state does not).
    bool IsPlaying() const { return player_.IsPlaying(current_); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BoolParameter {
        bool value = false;
        std::string whenFalse;
        std::string whenTrue;
        float fadeSeconds = 0.1f;
    };
    void Enter(const std::string& state, float fadeSeconds);

    ClipPlayer player_;
    std::map<std::string, std::string> next_;
    std::map<std::string, BoolParameter> bools_;
    std::string defaultState_;
    std::string current_;
};

}  // namespace platform
