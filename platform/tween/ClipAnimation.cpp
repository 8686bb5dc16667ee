#include "platform/tween/ClipAnimation.hpp"

namespace platform {

std::vector<std::string> ClipAnimation::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& clip : player_.Clips()) names.push_back(clip.name);
    return names;
}

bool ClipAnimation::Play(const std::string& name) {
    if (!IsActiveAndEnabled()) return false;
    player_.SetObject(gameObject());
    return player_.Play(name);
}

bool ClipAnimation::CrossFade(const std::string& name, float seconds) {
    if (!IsActiveAndEnabled()) return false;
    player_.SetObject(gameObject());
    return player_.CrossFade(name, seconds);
}

void ClipAnimation::Awake() { player_.SetObject(gameObject()); }

void ClipAnimation::OnEnable() {
    if (!playAutomatically.empty()) Play(playAutomatically);
}

// A hidden page or popup shows nothing, so its clips end with it rather than run on unseen.
void ClipAnimation::OnDisable() { player_.Stop(); }

void ClipAnimation::OnDestroy() { player_.Stop(); }

}  // namespace platform
