#pragma once
// The standard reveal of a watch-a-video offer: the video button pops in and then pulses, and
// the no-thanks button appears 3 s later, so the player sees the offer before the way out. It
// works on a video group: an element whose child 0 is the video button and child 1 the
// no-thanks button. Put the component on an object that is active while the reveal runs (the
// page, not the group: the reveal waits for the group to show).
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
}

class GameVideoButtonShowAnimation : public platform::Behaviour {
public:
    // The reveal now running, if any.
    platform::SequenceHandle gameVideoBtnShowCor;

    // Stops a reveal still running here and starts a new one: the video button at scale 0 and
    // the no-thanks button hidden at once; after `delyTime` seconds, and once the group is active
    // in the scene, 0.15 s later the video button grows to 0.9 over 0.15 s and then pulses between
    // 0.9 and 1.1 (0.4 s each way) until stopped; 3 s after that the no-thanks button shows and
    // grows to scale 1 over 0.5 s, out-back.
    void Show(platform::GameObject* gameVideoGroup, float delyTime);
    // Stops the reveal and the group's and video button's motions; the video button at scale 1.
    void Stop(platform::GameObject* gameVideoGroup);

private:
    platform::Sequence reveal(platform::ObjectRef<platform::GameObject> group, float delyTime);
};
