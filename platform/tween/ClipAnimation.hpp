#pragma once
// The clip animation component of pages and popups: named clips (see ClipPlayer.hpp) played on the
// component's object. Clips are kept in the order they were added; pages rely on that order
// (open, hide, idle). A clip plays only while the component is active and enabled, and every clip
// stops when the object becomes inactive; `playAutomatically` names a clip played each time the
// component becomes active.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/tween/ClipPlayer.hpp"

namespace platform {

class ClipAnimation : public Behaviour {
public:
    // The clip played whenever the component becomes active; empty for none.
    std::string playAutomatically;

    // Adds a clip after the others (or replaces the one of that name).
    void AddClip(AnimationClip clip) { player_.AddClip(std::move(clip)); }
    bool HasClip(const std::string& name) const { return player_.HasClip(name); }
    int ClipCount() const { return static_cast<int>(player_.Clips().size()); }
    // The clip names in the component's order.
    std::vector<std::string> ClipNames() const;

    // Stops every clip and plays `name` from its start. False when unknown or not active.
    bool Play(const std::string& name);
    // Starts `name`, letting the clips playing now run on for `seconds` (see ClipPlayer::CrossFade).
    bool CrossFade(const std::string& name, float seconds = 0.3f);
    // Stops every clip, or every play of `name`.
    void Stop() { player_.Stop(); }
    void Stop(const std::string& name) { player_.Stop(name); }
    // Whether any clip, or clip `name`, plays.
    bool IsPlaying() const { return player_.IsPlaying(); }
    bool IsPlaying(const std::string& name) const { return player_.IsPlaying(name); }
    // The clip started last while it plays, else empty.
    std::string CurrentClip() const { return player_.CurrentClip(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ClipPlayer player_;
};

}  // namespace platform
