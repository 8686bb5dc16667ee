#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <vector>

#include "platform/frame/Input.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace platform {

namespace {

std::vector<EventSystem*>& systems() {
    // Never freed: objects still alive when the process ends leave it in their destructors.
    static auto* all = new std::vector<EventSystem*>();
    return *all;
}

}  // namespace

EventSystem::EventSystem() { systems().push_back(this); }

EventSystem::~EventSystem() { std::erase(systems(), this); }

EventSystem* EventSystem::current() {
    for (EventSystem* e : systems())
        if (e->IsActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::Update() {
    // With several (a scene's own and a card's), only the current one delivers, so a tap clicks once.
    if (current() != this) return;
    ProcessPointer(Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::mousePosition());
}

void EventSystem::OnDisable() {
    if (Button* b = pressed_.get()) b->SetPressed(false);
    pressed_.reset();
}

Button* EventSystem::ProcessPointer(bool pressed, bool released, glm::vec2 position) {
    if (pressed) {
        if (Button* old = pressed_.get()) old->SetPressed(false);
        Button* b = UIRaycast(position).button;
        pressed_ = b;
        if (b && b->IsInteractable()) b->SetPressed(true);
    }
    if (!released) return nullptr;
    Button* down = pressed_.get();
    pressed_.reset();
    if (!down) return nullptr;
    down->SetPressed(false);
    // Only a release over the button that was pressed is a click.
    if (UIRaycast(position).button != down) return nullptr;
    return down->Click() ? down : nullptr;
}

}  // namespace platform
