/*
 * Turns an image's public fields into values fit for drawing, and sizes its rectangle to its
 * sprite.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"

namespace platform {

float Image::ClampedFill() const {
    // Clamping alone would let NaN through, since its comparisons all fail; an infinite amount
    // also reads as empty, not full.
    if (!std::isfinite(fillAmount)) return 0.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

float Image::DrawnCutoff() const {
    if (!material || !material->HasFloat(ImageMaterial::Cutoff)) return -1.0f;
    float cutoff = material->GetFloat(ImageMaterial::Cutoff);
    if (std::isnan(cutoff)) return 1.0f;  // no telling how full: show nothing rather than all
    return std::clamp(cutoff, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    rt->SetSize(glm::vec2(sprite->size));
}

}  // namespace platform
