#pragma once
// Named animation clips played on one object: the engine part shared by ClipAnimation (pages and
// popups) and AnimalController (animals).
//
// A clip is a function that lays tweens of the object (and of its children) out on a tween
// sequence, plus a length. Playing a clip builds its tweens afresh, so each play starts from the
// values the object has then. The clip lasts its length, or longer when its tweens do; a looping
// clip replays from its start until stopped. Stopping leaves the object as it stands. Clip
// sequences are keyed by the player, so KillTweens(object) spares them, and tied to the object's
// life. Times are game seconds.

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenSequence.hpp"

namespace platform {

class GameObject;

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds, at least
    bool loop = false;    // replays until stopped
    // Appends the clip's tweens of `object` to `sequence` (Append, Join, Insert...).
    std::function<void(TweenSequence& sequence, GameObject& object)> build;
};

class ClipPlayer {
public:
    ClipPlayer() = default;
    explicit ClipPlayer(GameObject* object) : object_(object) {}
    // Stops every clip: nothing runs on for a player that is gone.
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // The object the clips are built on (the owning component's object).
    void SetObject(GameObject* object) { object_ = object; }
    // Adds a clip after the others, or replaces the clip of the same name where it stands.
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    // The clips in the order they were added.
    const std::vector<AnimationClip>& Clips() const { return clips_; }

    // Stops every clip and plays `name` from its start; false (and nothing stopped) when unknown
    // or there is no object.
    bool Play(const std::string& name);
    // Starts `name` while the clips playing now go on for `seconds` more and then stop (where both
    // change the same property, the newer clip's values show). A clip already playing goes on
    // undisturbed. False when unknown.
    bool CrossFade(const std::string& name, float seconds);
    // Stops every clip.
    void Stop();
    // Stops every play of clip `name`.
    void Stop(const std::string& name);
    // Whether any clip plays (fading ones included).
    bool IsPlaying() const;
    // Whether clip `name` plays.
    bool IsPlaying(const std::string& name) const;
    // The clip started last, while it plays; empty otherwise.
    std::string CurrentClip() const;
    // Runs `callback` with a clip's name when it reaches its end by itself (not when stopped).
    void SetOnClipEnd(std::function<void(const std::string&)> callback) { onClipEnd_ = std::move(callback); }

private:
    struct Running {
        std::string name;
        TweenSequence sequence;
    };
    const AnimationClip* Find(const std::string& name) const;
    void Start(const AnimationClip& clip);
    void Prune();

    GameObject* object_ = nullptr;
    std::vector<AnimationClip> clips_;
    std::vector<Running> running_;  // oldest first; the last is the current clip
    std::function<void(const std::string&)> onClipEnd_;
};

}  // namespace platform
