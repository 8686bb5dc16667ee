#include "menus/kit/FlyCoinManager.hpp"

#include <memory>
#include <utility>

#include "menus/kit/FlyCoinPool.hpp"
#include "menus/kit/HeadCoinController.hpp"
#include "menus/kit/UIUtils.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/TweenPath.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"

using namespace platform;

namespace {

// n / d to the nearest whole number, halves to even (n >= 0, d > 0).
int roundHalfEven(int n, int d) {
    const int quotient = n / d;
    const int twiceRest = 2 * (n % d);
    if (twiceRest > d || (twiceRest == d && quotient % 2 == 1)) return quotient + 1;
    return quotient;
}

void playFirstCollect() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectCoinFirstSound();
}

// One icon's coins land: the sound, the credit and the counter's pulse.
void land(GameObject* counter, int share) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectCoinSound();
    if (counter) {
        // A quick swell and back, from rest: the pulse before it is finished first.
        CompleteTweens(counter);
        DOScale(counter->transform(), 1.1f, 0.02f).SetLoops(2, LoopType::Yoyo);
    }
    ApplicationModel::AddCoin(share);
}

}  // namespace

int FlyCoinManager::IconCount(int coinAdd) {
    if (coinAdd <= 0) return 0;
    if (coinAdd <= 50) return 5;
    if (coinAdd <= 100) return roundHalfEven(coinAdd, 10);
    if (coinAdd <= 499) return roundHalfEven(coinAdd, 20) + 5;
    return 30;
}

std::vector<int> FlyCoinManager::GuajiShares(int coinAdd) {
    const int icons = IconCount(coinAdd);
    if (icons == 0) return {};
    std::vector<int> shares(size_t(icons), coinAdd / icons);
    shares[0] += coinAdd % icons;
    return shares;
}

GameObject* FlyCoinManager::CoinTarget() const {
    if (HeadCoinController* counter = HeadCoinController::Showing())
        return counter->coinIcon ? counter->coinIcon.get() : counter->gameObject();
    return headCoinRect.get();
}

GameObject* FlyCoinManager::CoinCounter() const {
    if (HeadCoinController* counter = HeadCoinController::Showing()) return counter->gameObject();
    return headCoinRect.get();
}

void FlyCoinManager::endFlight(GameObject* counter, const std::function<void()>& callback) {
    if (counter) {
        CompleteTweens(counter, true);
        counter->transform()->localScale = glm::vec3(1.0f);
    }
    --flightsUnderWay_;
    if (callback) callback();
}

void FlyCoinManager::FlyCoin(int coinAdd, std::function<void()> flyCompleteCallBack) {
    GameObject* target = CoinTarget();
    if (coinAdd <= 0 || !target) {
        if (coinAdd != 0) ApplicationModel::AddCoin(coinAdd);
        if (flyCompleteCallBack) flyCompleteCallBack();
        return;
    }
    playFirstCollect();
    ++flightsUnderWay_;
    // What this flight has credited: a flight the icons cannot make pays the rest when it ends,
    // so no coin of a reward is ever lost.
    auto credited = std::make_shared<int>(0);
    ObjectRef<FlyCoinManager> self(this);
    ObjectRef<GameObject> counter(CoinCounter());
    KLOV::UIUtils::FlyDiamond(
        coinPreb, target, IconCount(coinAdd), coinAdd,
        [counter, credited](int share) {
            *credited += share;
            land(counter.get(), share);
        },
        [self, counter, credited, coinAdd, callback = std::move(flyCompleteCallBack)] {
            if (*credited < coinAdd) ApplicationModel::AddCoin(coinAdd - *credited);
            if (FlyCoinManager* manager = self.get()) {
                manager->endFlight(counter.get(), callback);
            } else if (callback) {
                callback();
            }
        });
}

void FlyCoinManager::GuajiFlyCoin(int coinAdd, glm::vec3 startPos, std::function<void()> flyCompleteCallBack) {
    if (!gameObject()->ActiveInHierarchy()) {
        // No sequence can run on a hidden manager: the batch is paid at once.
        if (coinAdd > 0) ApplicationModel::AddCoin(coinAdd);
        if (flyCompleteCallBack) flyCompleteCallBack();
        return;
    }
    playFirstCollect();
    ++flightsUnderWay_;
    // A flight before this one goes on to its own end and callback: each waits for its own icons.
    StartSequence(guajiFly(coinAdd, startPos, std::move(flyCompleteCallBack)));
}

Sequence FlyCoinManager::guajiFly(int coinAdd, glm::vec3 startPos, std::function<void()> callback) {
    ObjectRef<GameObject> counter(CoinCounter());
    GameObject* landing = CoinTarget();
    const int width = Screen::width(), height = Screen::height();
    // The counter sits on an overlay canvas: where it shows needs no camera.
    const glm::vec3 end = landing ? KLOV::UIUtils::ScreenToCentredCanvas(KLOV::UIUtils::ScreenPointOf(landing)) : glm::vec3(0.0f);
    const Camera* camera = zooCamera.get();
    const glm::vec3 start = camera ? KLOV::UIUtils::ScreenToCentredCanvas(camera->WorldToScreenPoint(startPos))
                                   : KLOV::UIUtils::ScreenToCentredCanvas({float(width / 2), float(height / 2), 0.0f});

    auto underWay = std::make_shared<int>(0);
    FlyCoinPool* pool = FlyCoinPool::Instance();
    for (int share : GuajiShares(coinAdd)) {
        GameObject* icon = pool ? pool->GetPooledObject() : nullptr;
        if (!icon) {
            land(counter.get(), share);
            continue;
        }
        Transform* t = icon->transform();
        t->localPosition = start;
        t->localScale = glm::vec3(0.0f);
        icon->SetActive(true);
        const float r1 = RandomRange(-1.0f, 1.0f);
        const float r2 = RandomRange(-1.0f, 1.0f);
        const float delay = RandomRange(0.0f, 0.6f);
        DOScale(t, 1.0f, 0.2f).SetDelay(delay);
        ++*underWay;
        // Leaves the start towards a random point of the box between start and counter, and comes
        // straight in at the counter.
        const glm::vec3 leaving(start.x + r1 * (end.x - start.x), start.y + r2 * (end.y - start.y), end.z);
        ObjectRef<GameObject> iconRef(icon);
        ObjectRef<FlyCoinPool> poolRef(pool);
        DOLocalPath(t, {end, leaving, end}, 0.8f, PathType::CubicBezier)
            .SetEase(Ease::InSine)
            .SetDelay(delay + 0.12f)
            .OnComplete([counter, iconRef, poolRef, underWay, share] {
                land(counter.get(), share);
                if (FlyCoinPool* p = poolRef.get()) p->Destroy(iconRef.get());
                else if (GameObject* i = iconRef.get()) i->SetActive(false);
                --*underWay;
            });
    }
    while (*underWay > 0) co_await NextFrame();
    endFlight(counter.get(), callback);
}
