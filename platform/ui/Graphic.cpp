/*
 * Looks the rectangle up on the graphic's own object at each call, caching nothing.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

}  // namespace platform
