#pragma once
// Base of the drawn interface elements (Image, Text): a colour, whether it catches the pointer,
// and its place in the drawing order. A graphic is drawn and hit only on an object with a
// RectTransform below a Canvas (see Canvas.hpp for the order).
#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    // RGBA 0..1 as displayed (sRGB, no conversion); alpha 0 hides it but it still catches the
    // pointer.
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // whether the interface ray cast can hit it
    int sortingOrder = 0;       // within its canvas: higher draws later, on top

    // The rectangle it fills (on the same object), or nullptr.
    RectTransform* rectTransform() const;
    // Sets only the alpha of `color`.
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    Graphic() = default;
};

}  // namespace platform
