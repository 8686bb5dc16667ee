/*
 * Turns a star grant into icons that fly to the counter and credit it one by one. Both FlyStar
 * overloads reduce their start to canvas units and meet in flyFrom, which replaces the waiting
 * flight and starts the flight sequence. That sequence launches the icons, then idles until the
 * last has landed and calls back. The crediting hangs on each icon's own tween, not on the
 * sequence, so stopping the sequence loses no stars. One callback slot and one handle are shared
 * by successive flights, so only the newest can report.
 */
#include "zoo/FlyStarAnimation.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "menus/kit/UIUtils.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/TweenPath.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"
#include "zoo/FlyStarPool.hpp"

using namespace platform;

// 200 stars give 150 / 15 + 10 = 20 icons; 499 still give 40, and 500 jump to 50. The result is
// never below 10, so Shares can divide by it.
int FlyStarAnimation::IconCount(int coinAdd) {
    if (coinAdd <= 50) return 10;
    if (coinAdd >= 500) return 50;
    return int(std::lround(float(coinAdd - 50) / 15.0f)) + 10;
}

// 130 stars make 15 icons: 8 each with 10 left over, so the first carries 18 and the other
// fourteen 112. Below 10 stars the first icon carries them all and the rest carry 0.
std::vector<int> FlyStarAnimation::Shares(int coinAdd) {
    const int icons = IconCount(coinAdd);
    std::vector<int> shares(size_t(icons), coinAdd / icons);
    shares[0] += coinAdd % icons;
    return shares;
}

// 10 icons spread over a quarter of the width to each side, 50 over two thirds. The divisor stays
// positive for the 10 to 50 icons IconCount gives.
float FlyStarAnimation::Spread(float canvasWidth, int icons) { return canvasWidth / (4.625f - 0.0625f * float(icons)); }

void FlyStarAnimation::FlyStar(int coinAdd, glm::vec3 startPos, std::function<void()> flyCompleteCallBack) {
    const Camera* camera = zooCamera.get();
    const glm::vec3 screen =
        camera ? camera->WorldToScreenPoint(startPos) : glm::vec3(float(Screen::width() / 2), float(Screen::height() / 2), 0.0f);
    flyFrom(coinAdd, KLOV::UIUtils::ScreenToCentredCanvas(screen), std::move(flyCompleteCallBack));
}

void FlyStarAnimation::FlyStar(int coinAdd, GameObject* start, std::function<void()> flyCompleteCallBack) {
    if (start && start->GetComponent<RectTransform>()) {
        // Already on the screen: the zoo camera would put it somewhere else.
        flyFrom(coinAdd, KLOV::UIUtils::ScreenToCentredCanvas(KLOV::UIUtils::ScreenPointOf(start)),
                std::move(flyCompleteCallBack));
        return;
    }
    if (start)
        FlyStar(coinAdd, start->transform()->Position(), std::move(flyCompleteCallBack));
    else
        flyFrom(coinAdd, glm::vec3(0.0f), std::move(flyCompleteCallBack));
}

// Asks about the waiting sequence, not the icons: those left from a replaced flight do not count
// here.
bool FlyStarAnimation::IsFlying() const { return flight_ && IsSequenceRunning(flight_); }

void FlyStarAnimation::land(int share) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFlyStar();
    ApplicationModel::AddStar(share);
    if (GameObject* counter = starTrans.get()) {
        // A quick swell and back, from rest: the pulse before it is finished first.
        CompleteTweens(counter);
        // Two yoyo loops end at the starting scale, so completing a pulse leaves the counter at
        // rest, where killing it midway would leave it swollen.
        DOScale(counter->transform(), 1.2f, 0.02f).SetLoops(2, LoopType::Yoyo);
    }
}

void FlyStarAnimation::flyFrom(int coinAdd, glm::vec3 start, std::function<void()> flyCompleteCallBack) {
    // Overwriting the slot is what drops the callback of a flight still waiting.
    flyCompleteCallBack_ = std::move(flyCompleteCallBack);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectCoinFirstSound();
    // Only the waiting of the flight before stops: its icons still land and add their stars.
    if (flight_) StopSequence(flight_);
    flight_ = {};
    if (!gameObject()->ActiveInHierarchy()) {
        // No sequence runs on a hidden flight: the stars are added at once.
        ApplicationModel::AddStar(coinAdd);
        // Moved out and the slot emptied before the call, so a callback that starts another flight
        // does not have its new callback wiped.
        std::function<void()> callback = std::move(flyCompleteCallBack_);
        flyCompleteCallBack_ = {};
        if (callback) callback();
        return;
    }
    flight_ = StartSequence(flight(coinAdd, start));
}

Sequence FlyStarAnimation::flight(int coinAdd, glm::vec3 start) {
    // The target is read once per flight; icons do not follow a counter that moves later.
    const glm::vec3 end = starTrans ? KLOV::UIUtils::ScreenToCentredCanvas(KLOV::UIUtils::ScreenPointOf(starTrans.get()))
                                    : glm::vec3(0.0f);
    const std::vector<int> shares = Shares(coinAdd);
    const int width = Screen::width(), height = Screen::height();
    const float spread = Spread(float(width) / Canvas::ComputeScaleFactor(width, height), int(shares.size()));

    // Kept apart from iconsUnderWay_, which also counts older flights' icons, and shared with the
    // tween callbacks because they can outlive this sequence.
    auto underWay = std::make_shared<int>(0);  // this flight's icons in the air
    FlyStarPool* pool = FlyStarPool::Instance();
    ObjectRef<FlyStarAnimation> self(this);
    for (int share : shares) {
        GameObject* icon = pool ? pool->GetPooledObject() : nullptr;
        if (!icon) {
            // Credited without being counted as under way, so the wait below never hangs on an
            // icon that does not exist.
            land(share);
            continue;
        }
        Transform* t = icon->transform();
        t->localPosition = start;
        t->localScale = glm::vec3(0.0f);
        icon->SetActive(true);
        const float x = RandomRange(-spread, spread);
        const float f = RandomRange(0.0f, 1.0f);
        const float delay = RandomRange(0.0f, 0.6f);
        DOScale(t, 1.0f, 0.2f).SetDelay(delay);
        ++*underWay;
        ++iconsUnderWay_;
        // Leaves the start towards a point beside the centre line, part way up, and comes
        // straight in at the counter.
        const glm::vec3 leaving(x, start.y + f * (end.y - start.y), end.z);
        ObjectRef<GameObject> iconRef(icon);
        ObjectRef<FlyStarPool> poolRef(pool);
        // The destination comes first, then the two control points; the second equals the
        // destination. Movement starts 0.12 s after the icon begins to grow, so the last landing
        // is at most 0.6 + 0.12 + 0.8 = 1.52 s after launch.
        DOLocalPath(t, {end, leaving, end}, 0.8f, PathType::CubicBezier)
            .SetEase(Ease::InSine)
            .SetDelay(delay + 0.12f)
            .OnComplete([self, iconRef, poolRef, underWay, share] {
                --*underWay;
                if (FlyStarAnimation* live = self.get()) {
                    --live->iconsUnderWay_;
                    live->land(share);
                } else {
                    // With the component gone there is no sound or pulse, but the share is still
                    // credited.
                    ApplicationModel::AddStar(share);
                }
                if (FlyStarPool* p = poolRef.get()) p->Destroy(iconRef.get());
                else if (GameObject* i = iconRef.get()) i->SetActive(false);
            });
    }
    while (*underWay > 0) co_await NextFrame();
    if (GameObject* counter = starTrans.get()) {
        CompleteTweens(counter);
        counter->transform()->localScale = glm::vec3(1.0f);
    }
    // Handle and slot are cleared before the callback runs, so a flight started from it keeps its
    // own.
    flight_ = {};
    std::function<void()> callback = std::move(flyCompleteCallBack_);
    flyCompleteCallBack_ = {};
    if (callback) callback();
}
