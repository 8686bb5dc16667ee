/*
 * Shuts a cover over the screen and opens it again, with a backdrop that scales and an icon that
 * slides. Show and Hide follow the same course: stop running tweens, snap to the starting pose,
 * activate the root, then animate, so either can interrupt the other. The icon's chain of tweens
 * decides when Show is done and the backdrop's tween when Hide is; a timer of equal length stands
 * in when that object is absent.
 */
#include "menus/kit/ZooLoading.hpp"

#include <utility>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "platform/tween/TransformTweens.hpp"

using namespace platform;

namespace {

constexpr float kOpenScale = 10.0f;
constexpr float kIconAway = -2000.0f;  // canvas units left of the middle: off every screen

// Waits `seconds`, then `done`; found by `owner`, so the next Show or Hide cuts it short.
void after(const void* owner, float seconds, std::function<void()> done) {
    Virtual(0.0f, 1.0f, seconds, [](float) {}).SetTarget(owner).OnComplete(std::move(done));
}

}  // namespace

void ZooLoading::setIconIdle(bool idle) {
    if (AnimalController* controller = iconIdle.get()) controller->SetBool("Icon", idle);
}

void ZooLoading::Show(std::function<void()> callback) {
    // This stops only the timer started by after, which is tied to the component; the tweens of
    // the backdrop and the icon are tied to those objects and are stopped separately below.
    KillTweens(this);
    GameObject* backdrop = bg.get();
    GameObject* picture = icon.get();
    if (backdrop) {
        KillTweens(backdrop);
        backdrop->transform()->localScale = glm::vec3(kOpenScale);
    }
    if (picture) {
        KillTweens(picture);
        picture->transform()->localPosition = {kIconAway, 0.0f, 0.0f};
        picture->transform()->localScale = glm::vec3(1.0f);
    }
    setIconIdle(false);
    // The pose is set before the root becomes active, so the cover never appears in the pose it
    // was last left in.
    gameObject()->SetActive(true);

    if (backdrop) DOScale(backdrop->transform(), 1.0f, 0.6f);
    ObjectRef<ZooLoading> self(this);
    auto done = [self, callback = std::move(callback)] {
        if (ZooLoading* cover = self.get()) cover->setIconIdle(true);
        if (callback) callback();
    };
    if (!picture) {
        // Nothing to land: the cover is shut when the icon would have settled.
        after(this, 0.7f, std::move(done));
        return;
    }
    ObjectRef<GameObject> ref(picture);
    // The stages add up to 0.5 + 0.05 + 0.1 + 0.05 = 0.7 s, by which time the backdrop, done at
    // 0.6 s, has closed. Each stage runs once and moves `done` on to the next, which is why the
    // lambdas are mutable.
    DOLocalMoveX(picture->transform(), 0.0f, 0.5f).SetEase(Ease::InCubic).OnComplete([ref, done = std::move(done)]() mutable {
        GameObject* landed = ref.get();
        if (!landed) return;
        // Squash on landing, spring back up, settle.
        DOScaleY(landed->transform(), 0.94f, 0.05f);
        // The x and y tweens take equally long, so only one of them carries the next stage.
        DOScaleX(landed->transform(), 1.06f, 0.05f).OnComplete([ref, done = std::move(done)]() mutable {
            GameObject* squashed = ref.get();
            if (!squashed) return;
            DOScaleY(squashed->transform(), 1.03f, 0.1f);
            DOScaleX(squashed->transform(), 0.97f, 0.1f).OnComplete([ref, done = std::move(done)]() mutable {
                GameObject* stretched = ref.get();
                if (!stretched) return;
                DOScale(stretched->transform(), 1.0f, 0.05f).OnComplete(std::move(done));
            });
        });
    });
}

void ZooLoading::Hide(std::function<void()> callback) {
    KillTweens(this);
    GameObject* backdrop = bg.get();
    GameObject* picture = icon.get();
    if (backdrop) {
        KillTweens(backdrop);
        // Starting from the shut pose lets a cover open in a scene where its Show was never
        // called.
        backdrop->transform()->localScale = glm::vec3(1.0f);
    }
    if (picture) {
        KillTweens(picture);
        picture->transform()->localPosition = glm::vec3(0.0f);
        picture->transform()->localScale = glm::vec3(1.0f);
    }
    setIconIdle(false);
    gameObject()->SetActive(true);

    if (picture) DOLocalMoveX(picture->transform(), kIconAway, 0.5f).SetEase(Ease::InCubic);
    ObjectRef<ZooLoading> self(this);
    auto done = [self, callback = std::move(callback)] {
        if (ZooLoading* cover = self.get()) {
            // The cover goes inactive before the callback, which therefore starts with the screen
            // uncovered.
            cover->gameObject()->SetActive(false);
            cover->setIconIdle(true);
        }
        if (callback) callback();
    };
    if (!backdrop) {
        after(this, 0.8f, std::move(done));
        return;
    }
    // The delay lets the icon leave first: it is gone at 0.5 s, while the backdrop ends at 0.2 +
    // 0.6 = 0.8 s and so carries `done`.
    DOScale(backdrop->transform(), kOpenScale, 0.6f).SetDelay(0.2f).SetEase(Ease::InSine).OnComplete(std::move(done));
}
