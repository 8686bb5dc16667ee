#pragma once
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Text;
}  // namespace platform
class StandInVideoProvider;

// The card the stand-in video shows over everything: a dark full-screen backdrop that takes
// every tap (nothing under it reacts), the title, a hint, the countdown in whole seconds and a
// close button in the top-right corner. It runs the provider's countdown on real time each
// frame. Made by StandInVideoProvider::Show on a persistent object and destroyed when the
// video ends.
class StandInVideoView : public platform::Behaviour {
public:
    // Sorting order of the card's canvas: above every page and popup.
    static constexpr int CanvasSortingOrder = 30000;

    // Builds the card as a persistent root object showing the video of `provider`.
    static platform::GameObject* Create(StandInVideoProvider* provider);

    void Update() override;
    void OnDestroy() override;

    // Unhooks the provider (it is going away); the card then only waits to be destroyed.
    void Detach() { provider_ = nullptr; }

    // The countdown line now showing.
    const platform::Text* CountdownText() const { return countdown_.get(); }

private:
    void refresh();

    StandInVideoProvider* provider_ = nullptr;
    platform::ObjectRef<platform::Text> countdown_;
    int shownSeconds_ = -1;
};
