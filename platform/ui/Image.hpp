#pragma once
// An interface picture: a sprite (or a plain shape when there is none) tinted by `color`,
// optionally shown only in part (a fill). Fields are read by the renderer every frame.
#include <memory>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/ImageMaterial.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

enum class ImageType { Simple, Filled };
// How a Filled image shows fillAmount of itself. fillOrigin: Horizontal 0 left, 1 right;
// Vertical 0 bottom, 1 top; Radial360 where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// The outline of a sprite-less image.
enum class ImageShape { Rect, RoundedRect, Circle };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;     // nullptr: a plain shape in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;            // 0..1 of the image shown (Filled only)
    bool fillClockwise = true;          // Radial360 sweep direction
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0.0f;          // RoundedRect, canvas units
    bool preserveAspect = false;        // fit the sprite inside the rectangle without stretching
    // Shared parameters the shader reads (ImageMaterial.hpp: "_Cutoff"); nullptr: drawn as usual.
    std::shared_ptr<ImageMaterial> material;

    // fillAmount held to 0..1 (how the renderer reads it).
    float ClampedFill() const;
    // The material's "_Cutoff" as the renderer uses it, 0..1 (ImageMaterial.hpp), or -1 when
    // there is no material or it has no cutoff.
    float DrawnCutoff() const;
    // Sizes the rectangle to the sprite's pixel size (in canvas units); no sprite, no change.
    void SetNativeSize();
};

}  // namespace platform
