#pragma once
// The staggered pop-in of a page's elements: a backdrop that opens sideways, then the elements
// one after another, each growing from nothing with a small overshoot.
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.hpp"

namespace platform {
class GameObject;
}

class PageShowAnimation : public platform::Behaviour {
public:
    // The registered helper object, or null; the first one created claims it.
    static PageShowAnimation* Instance();
    void Awake() override;

    // Hides `backGround` and every element (scale 0), then opens `backGround` sideways (x-scale
    // 0 to 1 over 0.3 s); once it is open, element i (from 0) shows and grows to scale 1 over
    // 0.2 s, out-back, 0.1 i s later. `callback` is taken and never run. Null entries are skipped.
    static void PlayShowPage(platform::GameObject* backGround, const std::vector<platform::GameObject*>& jumpGoLst,
                             std::function<void()> callback);
    // Element i (from 0) goes to scale 0 at once, then shows and grows to scale 1 over 0.2 s,
    // out-back, 0.1 i s later. `callback` is taken and never run.
    static void PlayShowPage(const std::vector<platform::GameObject*>& jumpGoLst, std::function<void()> callback);
};
