/*
 * Looks the RectTransform up on the owning game object at each call, caching nothing.
 */
#include "platform/Graphic.hpp"

#include "platform/GameObject.hpp"
#include "platform/RectTransform.hpp"

namespace platform {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

}  // namespace platform
