#include "menus/kit/HeadCoinController.hpp"

#include <string>

#include "events/EventManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

void HeadCoinController::OnEnable() {
    transform()->localScale = glm::vec3(1.0f);
    currentCoin = ApplicationModel::CurrentCoin;
    targetCoin = currentCoin;
    if (Text* text = coinNum.get()) text->text = std::to_string(currentCoin);
    unsubscribe();
    ObjectRef<HeadCoinController> self(this);
    token_ = EventManager::Instance().onCoinChange.Subscribe([self](int coin) {
        if (HeadCoinController* live = self.get()) live->coinChange(coin);
    });
}

void HeadCoinController::OnDisable() { unsubscribe(); }

void HeadCoinController::OnDestroy() { unsubscribe(); }

void HeadCoinController::unsubscribe() {
    if (token_ == 0) return;
    EventManager::Instance().onCoinChange.Unsubscribe(token_);
    token_ = 0;
}

void HeadCoinController::coinChange(int coin) {
    targetCoin = coin;
    if (Text* text = coinNum.get()) text->text = std::to_string(coin);
}
