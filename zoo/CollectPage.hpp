#pragma once
// The zoo's overview page (ZooPages::CollectPage): shown when the zoo scene starts and whenever
// the camera comes back from an enclosure; its back button returns to the game scene, except on
// the first visit before the first enclosure is built.
#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class CollectPage : public AbstractMenuPage {
public:
    platform::ObjectRef<platform::GameObject> bigBg;  // the full-screen backdrop shown with the page

    // Shows bigBg, logs the zoo page, then the base Show.
    void Show() override;
    // Hides bigBg, then the base Hide(_hide).
    void Hide(OnHideAnimationEnd _hide) override;
    // Ignored while ZooManager::IsFirstIn; else the cover shuts and the game scene loads.
    void OnBackButtonClick();
};
