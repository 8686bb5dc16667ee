/*
 * Pops a page's elements in one after another, optionally after a backdrop has opened. Both
 * PlayShowPage forms work on their arguments alone and end in popIn, which expects the elements at
 * scale zero; the registered instance plays no part in the motion.
 */
#include "menus/kit/PageShowAnimation.hpp"

#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"

using namespace platform;

namespace {

ObjectRef<PageShowAnimation>& thePageShowAnimation() {
    static ObjectRef<PageShowAnimation> instance;
    return instance;
}

// Initialising this constant is what registers the reset, which empties the instance slot.
[[maybe_unused]] const bool resetRegisteredPageShowAnimation =
    ProcessRecords::RegisterReset("PageShowAnimation instance", [] { thePageShowAnimation().reset(); });

// Element i shows and grows to full size 0.1 i s from now.
void popIn(const std::vector<ObjectRef<GameObject>>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) {
        GameObject* element = elements[i].get();
        // A missing element keeps its turn: without the second of three, the third still starts at
        // 0.2 s.
        if (!element) continue;
        // All elements become active at once; only the growth is delayed, and zero scale hides
        // them until then.
        element->SetActive(true);
        DOScale(element->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f * float(i));
    }
}

std::vector<ObjectRef<GameObject>> refsOf(const std::vector<GameObject*>& objects) {
    return std::vector<ObjectRef<GameObject>>(objects.begin(), objects.end());
}

}  // namespace

PageShowAnimation* PageShowAnimation::Instance() { return thePageShowAnimation().get(); }

void PageShowAnimation::Awake() {
    if (!thePageShowAnimation()) thePageShowAnimation() = this;
}

void PageShowAnimation::PlayShowPage(GameObject* backGround, const std::vector<GameObject*>& jumpGoLst,
                                     std::function<void()> /*callback*/) {
    if (backGround) backGround->SetActive(false);
    for (GameObject* element : jumpGoLst) {
        if (!element) continue;
        element->transform()->localScale = glm::vec3(0.0f);
        element->SetActive(false);
    }
    // popIn may run 0.3 s later, when an element may be gone, so it gets references instead of raw
    // pointers.
    std::vector<ObjectRef<GameObject>> elements = refsOf(jumpGoLst);
    if (!backGround) {
        popIn(elements);
        return;
    }
    // Only x is cleared; y and z keep their scale.
    backGround->transform()->localScale.x = 0.0f;
    backGround->SetActive(true);
    DOScaleX(backGround->transform(), 1.0f, 0.3f).OnComplete([elements] { popIn(elements); });
}

void PageShowAnimation::PlayShowPage(const std::vector<GameObject*>& jumpGoLst, std::function<void()> /*callback*/) {
    for (GameObject* element : jumpGoLst)
        if (element) element->transform()->localScale = glm::vec3(0.0f);
    popIn(refsOf(jumpGoLst));
}
