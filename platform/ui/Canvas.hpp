#pragma once
// The interface canvas: a screen-space overlay laid out for a 1080 x 1920 reference screen.
//
// Canvas units are reference pixels. The scale factor k is 1 on exactly the reference screen and
// min(screen width / 1080, screen height / 1920) on any other, so the whole reference layout fits;
// the canvas is then screen size / k canvas units, centred on the screen. A canvas should be a
// root object: it keeps its own transform at the screen centre with scale k on every axis (so world
// positions of interface elements are screen pixels, and a 3D model below it is k pixels a unit). A canvas below another canvas is drawn as part of it.
//
// Drawing order, shared by the renderer and the interface ray cast: canvases by sortingOrder
// (then the order made); within a canvas, graphics in hierarchy order (depth first, parents before
// children, siblings in order), then stably by their sortingOrder. Inactive objects, disabled
// graphics and elements whose world point is behind their camera (WorldAnchor.hpp, with all
// below them) are neither drawn nor hit. An object without a RectTransform below a canvas groups
// its children (its transform still moves them) but its own graphics are not drawn.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

class Graphic;
class Image;
class Text;

// One graphic to draw, with everything worked out in screen pixels.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Image* image = nullptr;          // set when the graphic is an image
    Text* text = nullptr;            // set when the graphic is a text
    glm::mat4 localToScreen{1.0f};   // the graphic's own space (canvas units from its pivot) to pixels
    Rect localRect;                  // its rectangle in its own space, canvas units
    glm::vec2 corners[4];            // pixels: lower-left, upper-left, upper-right, lower-right
    Rect screenRect;                 // pixels, around the corners
    float scale = 1.0f;              // pixels per canvas unit along x (for font sizes)
    bool clipped = false;            // inside one or more masks
    Rect clipRect;                   // pixels: where the masks let it show (when clipped)
    glm::vec4 color{1.0f};           // the graphic's colour times its button's tint
    glm::vec4 tint{1.0f};            // that tint alone (1 when no button tints it)
    bool visible = true;             // false: a mask's hidden graphic (it still catches the pointer)
    int sortingOrder = 0;
};

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;  // among canvases: higher draws later, on top

    // The scale factor for a screen of `width` x `height` pixels (see above).
    static float ComputeScaleFactor(int width, int height, glm::vec2 reference = {1080.0f, 1920.0f});
    // The factor for the present screen (platform/frame/Screen.hpp).
    float ScaleFactor() const;
    // The canvas size in canvas units: screen size / k.
    glm::vec2 Size() const;
    // The canvas rectangle relative to its centre, canvas units (its children's parent rect).
    Rect GetRect() const;
    // Canvas space (canvas units from the canvas centre) to screen pixels.
    glm::mat4 CanvasToScreenMatrix() const;
    // Whether no canvas lies above this one.
    bool IsRootCanvas() const;

    // Puts the canvas's transform at the screen centre with scale k and brings every element's
    // position up to date with the present screen. The draw list and the ray cast call it.
    void UpdateLayout();
    // Every graphic of this canvas in drawing order (see above).
    std::vector<UIDrawItem> BuildDrawList();

    // Root canvases that are active and enabled, in drawing order.
    static std::vector<Canvas*> AllCanvases();
};

}  // namespace platform
