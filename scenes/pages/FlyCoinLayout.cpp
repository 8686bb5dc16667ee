// The coin flight's set-up in the game scene: the coin icon that flies, and where coins go when
// no page shows a counter (the top right, where the pages keep theirs).
#include "scenes/pages/PageLayouts.hpp"

#include "menus/kit/FlyCoinManager.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/Icons.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

FlyCoinManager* BuildFlyCoinManager(Transform* canvas) {
    GameObject* object = placedElement("FlyCoinManager", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    FlyCoinManager* manager = object->AddComponent<FlyCoinManager>();
    std::shared_ptr<Sprite> coin = CoinIcon();
    manager->coinPreb = [coin](Transform* parent) {
        GameObject* icon = placedElement("FlyCoin", parent, {0.0f, 0.0f}, {96.0f, 96.0f});
        picture(icon, coin);
        return icon;
    };
    const float top = TallScreenTopShift(Screen::width(), Screen::height());
    GameObject* target = placedElement("CoinTarget", canvas, {-210.0f, -90.0f - top}, {300.0f, 100.0f}, {1.0f, 1.0f});
    manager->headCoinRect = target;
    return manager;
}

}  // namespace scenes
