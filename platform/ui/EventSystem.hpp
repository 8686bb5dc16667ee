#pragma once
// Delivers the pointer to interface buttons: a press on a button marks it pressed, and a release
// over the same button clicks it (its handler runs within that frame's Update). Add one to each
// scene that has buttons, before the behaviours that read the pointer, so a tap's button handler
// runs before the game's own tap handling of the same frame. Where several are active, only the
// current one (the first made) delivers the pointer. Behaviours that take presses on the world
// leave those that began on the interface to it (Input::PressBeganOnInterface), with or without
// an event system and whatever their order.
#include "platform/scene/Behaviour.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

class EventSystem : public Behaviour {
public:
    void Update() override;
    void OnDisable() override;

    // One pointer step, as Update does from Input: `pressed` / `released` edges this frame and the
    // pointer position in screen pixels. Returns the button clicked, or nullptr.
    Button* ProcessPointer(bool pressed, bool released, glm::vec2 position);
    // The button held down now, or nullptr.
    Button* PressedButton() const { return pressed_.get(); }
    // The first active, enabled event system, or nullptr.
    static EventSystem* current();

    EventSystem();
    ~EventSystem() override;

private:
    ObjectRef<Button> pressed_;
};

}  // namespace platform
