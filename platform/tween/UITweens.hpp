#pragma once
// Tween shortcuts on interface elements and cameras: colour, alpha, fill amount, anchored
// position and orthographic size.
//
// Like the Transform shortcuts, each is keyed by the component's GameObject (KillTweens(object)
// finds it) and tied to the component's life. A null component gives an empty handle. Colours are
// RGBA 0..1 as displayed (sRGB values, interpolated as they are); a fade changes only the alpha,
// a colour tween all four components.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Tween.hpp"

namespace platform {

class Camera;
class Graphic;
class Image;
class RectTransform;
class TextMesh;

// Colour of an image or text to `end`.
Tween DOColor(Graphic* graphic, glm::vec4 end, float duration);
// Alpha of an image or text to `end`.
Tween DOFade(Graphic* graphic, float end, float duration);
// Colour / alpha of a world-space text.
Tween DOColor(TextMesh* text, glm::vec4 end, float duration);
Tween DOFade(TextMesh* text, float end, float duration);
// Fill amount of a filled image to `end` (0..1).
Tween DOFillAmount(Image* image, float end, float duration);
// Anchored position of an interface element to `end` (canvas units), or one axis of it.
Tween DOAnchorPos(RectTransform* rect, glm::vec2 end, float duration);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration);
// Orthographic size (half the view height, world units) of a camera to `end`.
Tween DOOrthoSize(Camera* camera, float end, float duration);

}  // namespace platform
