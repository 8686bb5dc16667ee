/*
 * Holds a slider's value within 0 to 1 and moves the fill's right anchor, keeping its vertical
 * anchor.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"

namespace platform {

void Slider::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 max = fill->AnchorMax();
        fill->SetAnchorMax({value_, max.y});
    }
}

}  // namespace platform
