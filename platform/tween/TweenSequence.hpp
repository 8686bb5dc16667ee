#pragma once
// Tween sequences: tweens and callbacks laid out on one timeline and played as one tween.
//
// A sequence is built right after NewTweenSequence, before its first frame; additions after it has
// started are ignored, and a tween's delay and loops are read when it is placed (set them
// first). Tweens put in a sequence leave the frame's list and move only with the
// sequence; their own delay shifts them further along the timeline, and an endless tween inside
// a sequence plays once. The sequence handle takes every option of Tween: loops (Restart and
// Incremental both replay the timeline from the start; Yoyo plays it backwards on odd loops, where
// callbacks stay quiet), delay, ease over the whole timeline (Linear unless set), kill and
// complete. KillTweens(key) kills a whole sequence when any tween inside it has that key (unless
// SetFoundByContents(false)).

#include <functional>

#include "platform/tween/Tween.hpp"

namespace platform {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // Places `tween` at the end of the timeline.
    TweenSequence& Append(const Tween& tween);
    // Places `tween` at the start time of the tween or interval placed last (0 when none).
    TweenSequence& Join(const Tween& tween);
    // Places `tween` at `atSeconds` from the timeline's start; the timeline grows when it ends later.
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    // Adds `seconds` of nothing at the end of the timeline.
    TweenSequence& AppendInterval(float seconds);
    // Runs `callback` when the timeline reaches its current end.
    TweenSequence& AppendCallback(std::function<void()> callback);
    // Runs `callback` when the timeline reaches `atSeconds`.
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);
    // With `found` false, KillTweens/CompleteTweens find the sequence only by its own key, not by the
    // keys of the tweens inside (clip animations use it so killing an object's tweens spares them).
    TweenSequence& SetFoundByContents(bool found);
    // Seconds of the timeline (one loop).
    float TimelineLength() const;
};

// An empty sequence, already advanced by the frame (an empty one ends on its first frame).
TweenSequence NewTweenSequence();

}  // namespace platform
