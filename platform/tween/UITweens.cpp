/*
 * Builds tweens that drive one property of an interface element, a world text or a camera through
 * a getter and setter pair. Each shortcut gives To that pair with the end and duration, then
 * passes the result through Bind for its key and link. The lambdas keep raw component pointers, so
 * the link is what ties the tween to the component's life.
 */
#include "platform/tween/UITweens.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

// Sets the GameObject as the key in place of the component given to To, so tweens on different
// components of one object share a key. It dereferences the component, so callers test for null
// first.
Tween Bind(Tween tween, Component* component) { return tween.SetTarget(component->gameObject()).SetLink(*component); }

Tween AnchorAxis(RectTransform* rect, int axis, float end, float duration) {
    if (rect == nullptr) return {};
    return Bind(To(
                    rect, [rect, axis] { return rect->AnchoredPosition()[axis]; },
                    [rect, axis](float value) {
                        // The position is read afresh on each write, so the other axis keeps its
                        // current value and an x tween and a y tween can run together.
                        glm::vec2 position = rect->AnchoredPosition();
                        position[axis] = value;
                        rect->SetAnchoredPosition(position);
                    },
                    end, duration),
                rect);
}

}  // namespace

Tween DOColor(Graphic* graphic, glm::vec4 end, float duration) {
    if (graphic == nullptr) return {};
    // Writes alpha along with the colour, so when a fade runs on the same graphic the one applied
    // later decides the alpha.
    return Bind(To(
                    graphic, [graphic] { return graphic->color; }, [graphic](glm::vec4 c) { graphic->color = c; }, end,
                    duration),
                graphic);
}

Tween DOFade(Graphic* graphic, float end, float duration) {
    if (graphic == nullptr) return {};
    // Touches alpha alone, so red, green and blue keep whatever other code sets during the fade.
    return Bind(To(
                    graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, end,
                    duration),
                graphic);
}

Tween DOColor(TextMesh* text, glm::vec4 end, float duration) {
    if (text == nullptr) return {};
    return Bind(To(
                    text, [text] { return text->color; }, [text](glm::vec4 c) { text->color = c; }, end, duration),
                text);
}

Tween DOFade(TextMesh* text, float end, float duration) {
    if (text == nullptr) return {};
    return Bind(To(
                    text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, end, duration),
                text);
}

Tween DOFillAmount(Image* image, float end, float duration) {
    if (image == nullptr) return {};
    return Bind(
        To(
            image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, end, duration),
        image);
}

Tween DOAnchorPos(RectTransform* rect, glm::vec2 end, float duration) {
    if (rect == nullptr) return {};
    return Bind(To(
                    rect, [rect] { return rect->AnchoredPosition(); },
                    [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, end, duration),
                rect);
}

// The axis is an index into the glm vector: 0 is x and 1 is y.
Tween DOAnchorPosX(RectTransform* rect, float end, float duration) { return AnchorAxis(rect, 0, end, duration); }

Tween DOAnchorPosY(RectTransform* rect, float end, float duration) { return AnchorAxis(rect, 1, end, duration); }

Tween DOOrthoSize(Camera* camera, float end, float duration) {
    if (camera == nullptr) return {};
    return Bind(To(
                    camera, [camera] { return camera->orthographicSize; },
                    [camera](float size) { camera->orthographicSize = size; }, end, duration),
                camera);
}

}  // namespace platform
