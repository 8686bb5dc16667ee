/*
 * Plays named clips as tween sequences on one object. Play and CrossFade look up a clip, and Start
 * builds a new sequence for it at the end of running_, whose last entry counts as current. Fade
 * timers carry the player as their target, which lets Stop cancel them together.
 */
#include "platform/tween/ClipPlayer.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/tween/TweenCore.hpp"

namespace platform {

// The completion callbacks capture `this`, so their sequences must be killed before the members
// go.
ClipPlayer::~ClipPlayer() { Stop(); }

void ClipPlayer::AddClip(AnimationClip clip) {
    for (auto& existing : clips_) {
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

bool ClipPlayer::HasClip(const std::string& name) const { return Find(name) != nullptr; }

const AnimationClip* ClipPlayer::Find(const std::string& name) const {
    for (const auto& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

void ClipPlayer::Prune() {
    std::erase_if(running_, [](const Running& r) { return !r.sequence.IsActive(); });
}

void ClipPlayer::Start(const AnimationClip& clip) {
    TweenSequence sequence = NewTweenSequence();
    sequence.SetFoundByContents(false);
    sequence.SetTarget(this).SetLink(*object_);
    if (clip.build) clip.build(sequence, *object_);
    // A clip of length 1.0 with 0.6 of tweens gets 0.4 of padding; with 1.5 of tweens it gets none
    // and lasts 1.5. Added before looping is set, the pause belongs to each round.
    const float padding = clip.length - sequence.TimelineLength();
    if (padding > 0.0f) sequence.AppendInterval(padding);
    if (clip.loop) sequence.SetLoops(-1, LoopType::Restart);
    // The clip is copied by name: clips may be replaced while one plays.
    const auto* core = sequence.Core().get();
    sequence.OnComplete([this, name = clip.name, core] {
        // The core pointer tells this play from another of the same name. Its entry goes first,
        // since the callback may start a clip and change running_.
        std::erase_if(running_, [core](const Running& r) { return r.sequence.Core().get() == core; });
        if (onClipEnd_) onClipEnd_(name);
    });
    running_.push_back({clip.name, sequence});
}

bool ClipPlayer::Play(const std::string& name) {
    const AnimationClip* clip = Find(name);
    if (clip == nullptr || object_ == nullptr) return false;
    Stop();
    Start(*clip);
    return true;
}

bool ClipPlayer::CrossFade(const std::string& name, float seconds) {
    const AnimationClip* clip = Find(name);
    if (clip == nullptr || object_ == nullptr) return false;
    // Ended plays must go first, or the last entry could be taken for a clip still running.
    Prune();
    if (!running_.empty() && running_.back().name == name) {
        // Already the current clip: it goes on, and the others fade as asked.
    } else if (seconds <= 0.0f) {
        Stop();
    }
    for (auto& r : running_) {
        // Only the newest play is spared. After fades A, B, A, the first A can still be running
        // and must fade out too.
        if (r.name == name && &r == &running_.back()) continue;
        TweenSequence fading = r.sequence;
        // The fading clip stops after `seconds`; a Stop before that kills it anyway.
        Virtual(0.0f, 1.0f, seconds, nullptr).SetTarget(this).SetLink(*object_).OnComplete([fading]() mutable {
            fading.Kill();
        });
    }
    // Started after the loop, so the new clip gets no fade timer of its own.
    if (running_.empty() || running_.back().name != name) Start(*clip);
    return true;
}

void ClipPlayer::Stop() {
    // Moved to a local list so that the loop does not depend on running_ while sequences are
    // killed.
    auto running = std::move(running_);
    running_.clear();
    for (auto& r : running) r.sequence.Kill();
    KillTweens(this);  // pending fade ends
}

void ClipPlayer::Stop(const std::string& name) {
    for (auto& r : running_) {
        if (r.name == name) r.sequence.Kill();
    }
    // Entries are erased only after the loop, because erasing inside it would invalidate the
    // iteration.
    Prune();
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(running_.begin(), running_.end(), [](const Running& r) { return r.sequence.IsPlaying(); });
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&name](const Running& r) { return r.name == name && r.sequence.IsPlaying(); });
}

std::string ClipPlayer::CurrentClip() const {
    if (running_.empty() || !running_.back().sequence.IsPlaying()) return {};
    return running_.back().name;
}

}  // namespace platform
