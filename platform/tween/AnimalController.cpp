/*
 * Runs an animal's states as clips on one ClipPlayer. SetBool, Play, OnEnable and the clip-end
 * callback all lead to Enter, which records the state in current_ and starts its clip. Awake
 * installs that callback, so a `next` state is followed only once Awake has run.
 */
#include "platform/tween/AnimalController.hpp"

namespace platform {

void AnimalController::AddState(const std::string& name, AnimationClip clip, const std::string& next) {
    // The player finds clips by name and reports ends by name, so the clip must carry the key used
    // in next_.
    clip.name = name;
    player_.AddClip(std::move(clip));
    next_[name] = next;
    if (defaultState_.empty()) defaultState_ = name;
}

void AnimalController::AddBool(const std::string& parameter, const std::string& whenFalse, const std::string& whenTrue,
                               float fadeSeconds) {
    bools_[parameter] = BoolParameter{false, whenFalse, whenTrue, fadeSeconds};
}

void AnimalController::SetBool(const std::string& parameter, bool value) {
    auto it = bools_.find(parameter);
    if (it == bools_.end() || it->second.value == value) return;
    // Stored before the activity check, so a change made while inactive is there for OnEnable to
    // read.
    it->second.value = value;
    if (!IsActiveAndEnabled()) return;
    Enter(value ? it->second.whenTrue : it->second.whenFalse, it->second.fadeSeconds);
}

bool AnimalController::GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second.value;
}

bool AnimalController::Play(const std::string& state) {
    if (!IsActiveAndEnabled() || !player_.HasClip(state)) return false;
    Enter(state, 0.0f);
    return true;
}

void AnimalController::Enter(const std::string& state, float fadeSeconds) {
    // An unknown state leaves both current_ and the running clip as they were.
    if (!player_.HasClip(state)) return;
    current_ = state;
    player_.SetObject(gameObject());
    if (fadeSeconds > 0.0f) {
        player_.CrossFade(state, fadeSeconds);
    } else {
        player_.Play(state);
    }
}

void AnimalController::Awake() {
    player_.SetObject(gameObject());
    player_.SetOnClipEnd([this](const std::string& clip) {
        // Only the current state moves on; a clip that ended while fading out does not.
        if (clip != current_) return;
        auto it = next_.find(clip);
        if (it != next_.end() && !it->second.empty()) Enter(it->second, 0.0f);
    });
}

void AnimalController::OnEnable() {
    if (defaultState_.empty()) return;
    std::string state = defaultState_;
    // A parameter set while inactive still counts: it leads on from the default state.
    for (const auto& [name, parameter] : bools_) {
        if (parameter.value && parameter.whenFalse == state) {
            state = parameter.whenTrue;
            break;
        }
    }
    Enter(state, 0.0f);
}

void AnimalController::OnDisable() { player_.Stop(); }

void AnimalController::OnDestroy() { player_.Stop(); }

}  // namespace platform
