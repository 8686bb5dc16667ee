/*
 * Reveals a group's two children in turn: the video button (child 0) pops up and pulses, and the
 * refusal (child 1) follows about three seconds later. Show runs this as a sequence whose handle
 * is kept in gameVideoBtnShowCor, so a new Show or a Stop can end the one under way.
 */
#include "menus/GameVideoButtonShowAnimation.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"

using namespace platform;

namespace {

GameObject* childOf(GameObject* group, int index) {
    Transform* child = group ? group->transform()->GetChild(index) : nullptr;
    return child ? child->GetGameObject() : nullptr;
}

void shrinkVideoAndHideNoThanks(GameObject* group) {
    if (GameObject* video = childOf(group, 0)) {
        KillTweens(video);
        video->transform()->localScale = glm::vec3(0.0f);
    }
    if (GameObject* noThanks = childOf(group, 1)) noThanks->SetActive(false);
}

}  // namespace

void GameVideoButtonShowAnimation::Show(GameObject* gameVideoGroup, float delyTime) {
    StopSequence(gameVideoBtnShowCor);
    gameVideoBtnShowCor = StartSequence(reveal(gameVideoGroup, delyTime));
}

// The group is held by an ObjectRef because it may be freed during a wait; it is looked up again
// after the waits.
Sequence GameVideoButtonShowAnimation::reveal(ObjectRef<GameObject> group, float delyTime) {
    shrinkVideoAndHideNoThanks(group.get());
    co_await Wait(delyTime);
    while (group && !group->ActiveInHierarchy()) co_await NextFrame();
    if (!group) co_return;
    KillTweens(group.get());
    group->transform()->localScale = glm::vec3(1.0f);
    if (GameObject* video = childOf(group.get(), 0)) video->SetActive(true);
    // Done a second time, since the children may have changed during the wait and the video has
    // just been switched on.
    shrinkVideoAndHideNoThanks(group.get());

    co_await Wait(0.15f);
    if (GameObject* video = childOf(group.get(), 0)) {
        ObjectRef<GameObject> videoRef(video);
        DOScale(video->transform(), 0.9f, 0.15f).OnComplete([videoRef] {
            GameObject* button = videoRef.get();
            if (!button) return;
            button->transform()->localScale = glm::vec3(0.9f);
            // Swings between 0.9 and 1.1 without end, 0.4 s each way; it outlives the sequence, so
            // Stop has to kill it separately.
            DOScale(button->transform(), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
        });
    }

    co_await Wait(3.0f);
    if (GameObject* noThanks = childOf(group.get(), 1)) {
        noThanks->SetActive(true);
        DOScale(noThanks->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
}

void GameVideoButtonShowAnimation::Stop(GameObject* gameVideoGroup) {
    StopSequence(gameVideoBtnShowCor);
    gameVideoBtnShowCor = {};
    if (!gameVideoGroup) return;
    KillTweens(gameVideoGroup);
    if (GameObject* video = childOf(gameVideoGroup, 0)) {
        KillTweens(video);
        // Back to full size, as a stop in the middle of the reveal could leave the button at scale
        // zero.
        video->transform()->localScale = glm::vec3(1.0f);
    }
}
