/*
 * Flies reward icons to a counter, paying out the reward as they land, and converts screen
 * positions to canvas units. FlyDiamond builds every icon before it animates any, then gives each
 * its own chain of tweens: a bob, the flight, and finally arrive. The arrivals share one Flight
 * record, which counts the landings and tells the last one how much is left to pay.
 */
#include "menus/kit/UIUtils.hpp"

#include <algorithm>
#include <iostream>
#include <memory>
#include <utility>

#include "platform/frame/Random.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace platform;

namespace {

// What the arrivals of one flight share.
struct Flight {
    int instanceCnt = 0;
    int propertyAddCnt = 0;
    int propertyPerStep = 0;
    int completeCnt = 0;
    int propertyAdded = 0;
    std::function<void(int)> stepCallback;
    std::function<void()> completeCallback;
};

void logError(const std::string& what) { std::cerr << "[UIUtils] FlyDiamond: " << what << std::endl; }

void arrive(const std::shared_ptr<Flight>& flight, GameObject* icon) {
    GameObject::Destroy(icon);
    flight->completeCnt += 1;
    // The last arrival pays what integer division left over: for 105 over 10 icons, nine arrivals
    // pay 10 each and the last pays 15. With fewer units than icons, such as 2 over 3, the first
    // two pay 0 and the last pays 2.
    if (flight->completeCnt == flight->instanceCnt) {
        if (flight->stepCallback) flight->stepCallback(flight->propertyAddCnt - flight->propertyAdded);
        flight->propertyAdded = flight->propertyAddCnt;
        if (flight->completeCallback) flight->completeCallback();
        return;
    }
    if (flight->stepCallback) flight->stepCallback(flight->propertyPerStep);
    flight->propertyAdded += flight->propertyPerStep;
}

// Lays the icon out under `target`'s parent where it shows now, with `target`'s anchors.
void placeBesideTarget(RectTransform* icon, RectTransform* target) {
    icon->transform()->SetParent(target->transform()->Parent(), true);
    const glm::vec3 onScreen = icon->transform()->Position();
    // Sharing the target's parent and anchors puts both anchored positions in the same frame, so
    // the target's can serve as the flight's goal. Changing anchors can move the icon, hence the
    // position saved before and restored after.
    icon->SetAnchors(target->AnchorMin(), target->AnchorMax());
    icon->transform()->SetPosition(onScreen);
}

}  // namespace

void KLOV::UIUtils::FlyDiamond(const TemplateFactory& iconTemplate, GameObject* target, int instanceCnt,
                         int propertyAddCnt, std::function<void(int)> stepCallback,
                         std::function<void()> completeCallback) {
    // The tweens outlast this call, so their callbacks share ownership of the record.
    auto flight = std::make_shared<Flight>();
    flight->instanceCnt = instanceCnt;
    flight->propertyAddCnt = propertyAddCnt;
    flight->propertyPerStep = instanceCnt > 0 ? propertyAddCnt / instanceCnt : 0;
    flight->stepCallback = std::move(stepCallback);
    flight->completeCallback = std::move(completeCallback);

    RectTransform* targetRect = target ? target->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = targetRect ? targetRect->GetCanvas() : nullptr;
    if (!canvas) {
        logError("the target is not an interface element on a canvas");
        if (flight->completeCallback) flight->completeCallback();
        return;
    }
    if (instanceCnt <= 0) {
        // Nothing flies, but the reward is still paid in full.
        if (flight->stepCallback) flight->stepCallback(propertyAddCnt);
        if (flight->completeCallback) flight->completeCallback();
        return;
    }

    std::vector<GameObject*> icons;
    for (int i = 0; i < instanceCnt; ++i) {
        GameObject* icon = iconTemplate ? Instantiate(iconTemplate, canvas->transform()) : nullptr;
        if (!icon || !icon->GetComponent<RectTransform>()) {
            // One unusable icon cancels the whole flight. No tween has started yet, so destroying
            // the icons made so far is enough to undo it.
            for (GameObject* made : icons) GameObject::Destroy(made);
            GameObject::Destroy(icon);
            logError("the icon template is not an interface element");
            if (flight->completeCallback) flight->completeCallback();
            return;
        }
        RectTransform* rect = icon->GetComponent<RectTransform>();
        // The scatter is applied while the icon is still a child of the canvas; placeBesideTarget
        // then keeps that place on the screen under the new parent.
        rect->SetAnchoredPosition({RandomRange(-200.0f, 200.0f), RandomRange(-50.0f, 50.0f)});
        placeBesideTarget(rect, targetRect);
        icon->transform()->localRotation = EulerToQuat({0.0f, 0.0f, RandomRange(0.0f, 360.0f)});
        if (Image* image = icon->GetComponent<Image>()) image->SetAlpha(0.0f);
        icons.push_back(icon);
    }

    ObjectRef<RectTransform> targetRef(targetRect);
    for (int i = 0; i < instanceCnt; ++i) {
        GameObject* icon = icons[i];
        RectTransform* rect = icon->GetComponent<RectTransform>();
        if (Image* image = icon->GetComponent<Image>()) DOFade(image, 1.0f, 0.5f).SetDelay(0.5f + 0.05f * float(i));
        DOLocalRotate(icon->transform(), {0.0f, 0.0f, 180.0f}, 2.0f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::Linear);
        ObjectRef<RectTransform> iconRef(rect);
        // The motion is relative, so each icon bobs from its own scattered place, and an odd
        // number of yoyo loops leaves it 100 units below its start. Icons 0 and 1 set off together
        // because the delay is clamped at zero; icon 3 waits 0.1 s, bobs until 1.6 s and lands at
        // 2.3 s.
        DOAnchorPos(rect, {0.0f, -100.0f}, 0.5f)
            .SetRelative()
            .SetLoops(3, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetDelay(std::max(0.0f, 0.05f * float(i - 1)))
            .OnComplete([flight, iconRef, targetRef] {
                RectTransform* flying = iconRef.get();
                if (!flying) return;
                // Where the target is when the icon sets off: it may have moved meanwhile.
                const glm::vec2 goal = targetRef ? targetRef->AnchoredPosition() : flying->AnchoredPosition();
                // If the target is gone, the goal is the icon's own place: it stays there for the
                // 0.7 s and still arrives, so its share is paid.
                DOAnchorPos(flying, goal, 0.7f).SetEase(Ease::InSine).OnComplete([flight, iconRef] {
                    if (RectTransform* landed = iconRef.get()) arrive(flight, landed->gameObject());
                });
            });
    }
}

glm::vec3 KLOV::UIUtils::ScreenToCentredCanvas(glm::vec3 screen) {
    const int width = Screen::width(), height = Screen::height();
    // Halving in integers drops the odd pixel: a width of 1081 gives 540.
    const glm::vec3 centre(float(width / 2), float(height / 2), 0.0f);
    // On a 1080 x 1920 screen with a scale factor of 2, the point (740, 960) lies 200 pixels right
    // of the centre and becomes (100, 0).
    glm::vec3 point = (screen - centre) / Canvas::ComputeScaleFactor(width, height);
    point.z = 0.0f;
    return point;
}

glm::vec3 KLOV::UIUtils::ScreenPointOf(GameObject* element) {
    // The element must not be null. The rect's local origin is its pivot, so transforming the zero
    // point gives the pivot's pixel position.
    if (RectTransform* rect = element->GetComponent<RectTransform>())
        return glm::vec3(rect->LocalToScreenMatrix() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return element->transform()->Position();
}
