/*
 * Limits the fill amount and sizes the rectangle from the sprite.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"

namespace platform {

float Image::ClampedFill() const {
    // std::clamp would let NaN through; infinity counts as empty too, not full.
    if (!std::isfinite(fillAmount)) return 0.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    rt->SetSize(glm::vec2(sprite->size));
}

}  // namespace platform
