/*
 * Plays a timed reveal as a single sequence, whose handle lets Show and Stop cut it short. The
 * sequence hides both buttons, waits out the delay and the group's absence from the scene, then
 * starts the tweens. The group can be freed during any wait, so its children are looked up again
 * after each one instead of being kept.
 */
#include "menus/kit/GameVideoButtonShowAnimation.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"

using namespace platform;

namespace {

void shrinkVideoAndHideNoThanks(GameObject* group) {
    if (GameObject* video = (group ? group->GetChildObject(0) : nullptr)) {
        KillTweens(video);
        video->transform()->localScale = glm::vec3(0.0f);
    }
    if (GameObject* noThanks = (group ? group->GetChildObject(1) : nullptr)) noThanks->SetActive(false);
}

}  // namespace

void GameVideoButtonShowAnimation::Show(GameObject* gameVideoGroup, float delyTime) {
    StopSequence(gameVideoBtnShowCor);
    gameVideoBtnShowCor = StartSequence(reveal(gameVideoGroup, delyTime));
}

Sequence GameVideoButtonShowAnimation::reveal(ObjectRef<GameObject> group, float delyTime) {
    // Runs before the first wait, so neither button shows at full size during the delay.
    shrinkVideoAndHideNoThanks(group.get());
    co_await Wait(delyTime);
    while (group && !group->ActiveInHierarchy()) co_await NextFrame();
    if (!group) co_return;
    KillTweens(group.get());
    group->transform()->localScale = glm::vec3(1.0f);
    if (GameObject* video = (group.get() ? group.get()->GetChildObject(0) : nullptr)) video->SetActive(true);
    // Repeated because the group or its buttons may have been changed during the wait.
    shrinkVideoAndHideNoThanks(group.get());

    co_await Wait(0.15f);
    if (GameObject* video = (group.get() ? group.get()->GetChildObject(0) : nullptr)) {
        ObjectRef<GameObject> videoRef(video);
        // The pulse starts from the growth's completion, so the two never drive the scale
        // together; 0.9 becomes the low end of the yoyo.
        DOScale(video->transform(), 0.9f, 0.15f).OnComplete([videoRef] {
            GameObject* button = videoRef.get();
            if (!button) return;
            button->transform()->localScale = glm::vec3(0.9f);
            DOScale(button->transform(), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
        });
    }

    // Counted from the start of the growth, not its end: with a delyTime of 1 and the group
    // showing, growth starts at about 1.15 s and the no-thanks button at about 4.15 s.
    co_await Wait(3.0f);
    if (GameObject* noThanks = (group.get() ? group.get()->GetChildObject(1) : nullptr)) {
        noThanks->SetActive(true);
        DOScale(noThanks->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
}

void GameVideoButtonShowAnimation::Stop(GameObject* gameVideoGroup) {
    // The sequence goes first, so it cannot start new tweens after the old ones are killed.
    StopSequence(gameVideoBtnShowCor);
    gameVideoBtnShowCor = {};
    if (!gameVideoGroup) return;
    KillTweens(gameVideoGroup);
    if (GameObject* video = (gameVideoGroup ? gameVideoGroup->GetChildObject(0) : nullptr)) {
        KillTweens(video);
        video->transform()->localScale = glm::vec3(1.0f);
    }
}
