/*
 * Motions and the way to the zoo that pages can share, as free functions without state of their
 * own. Both motions kill running tweens and set a start pose first, so they can be called again
 * midway.
 */
#include "menus/PageActions.hpp"

#include <string>

#include "menus/UIManager.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Image.hpp"
#include "services/QVSceneManager.hpp"

using namespace platform;

namespace menus {

namespace {

void loadZoo(int zooIndex, const std::string& orign) {
    QVSceneManager* switcher = QVSceneManager::Instance();
    if (!switcher) {
        LogLine("no scene switcher: the zoo cannot be opened");
        return;
    }
    switcher->LoadZooSceneByZooIndex(zooIndex, orign);
}

}  // namespace

void LeaveForZoo(int zooIndex, const std::string& orign) {
    if (UIManager* ui = UIManager::Instance()) {
        // The load is handed to the loading cover as a callback, with the arguments captured by
        // value because this call returns first. Without a UIManager the zoo loads directly.
        ui->ZooLoadingShow([zooIndex, orign] { loadZoo(zooIndex, orign); });
        return;
    }
    loadZoo(zooIndex, orign);
}

void PopIn(GameObject* element, float delay, float duration, float scale) {
    if (!element) return;
    KillTweens(element);
    element->SetActive(true);
    element->transform()->localScale = glm::vec3(0.0f);
    DOScale(element->transform(), scale, duration).SetEase(Ease::OutBack).SetDelay(delay);
}

void RevealBanner(GameObject* banner) {
    if (!banner) return;
    KillTweens(banner);
    banner->SetActive(true);
    if (Image* image = banner->GetComponent<Image>()) {
        image->color = {1.0f, 1.0f, 1.0f, 0.0f};
        DOColor(image, glm::vec4(1.0f), 0.2f);
    }
    // Only the height starts at zero, so the banner unfolds vertically.
    banner->transform()->localScale = {1.0f, 0.0f, 1.0f};
    DOScale(banner->transform(), 1.0f, 0.2f);
    if (banner->transform()->ChildCount() > 0) {
        Transform* slider = banner->transform()->GetChild(0);
        KillTweens(slider->GetGameObject());
        slider->localPosition.x -= 1500.0f;
        // The slide ends at local x 0 wherever the child stood before, so 0 must be its resting
        // place.
        DOLocalMoveX(slider, 0.0f, 0.3f).SetEase(Ease::OutBack);
    }
}

}  // namespace menus
