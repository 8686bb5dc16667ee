#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// Units are canvas units (the canvas is 1080 x 1920 at scale factor 1; see Canvas.hpp), x right,
// y up. An element's rectangle is placed by the usual anchor rules:
//   - anchorMin / anchorMax are fractions of the parent's rectangle (equal: a point; apart: the
//     rectangle stretches with the parent);
//   - size = parent size * (anchorMax - anchorMin) + sizeDelta;
//   - pivot is the fraction of the element's own rectangle that sits at its position; rotation and
//     scale of the transform turn and grow the rectangle about the pivot;
//   - anchoredPosition is the pivot's offset from the anchor reference point: the point between
//     the anchors at the pivot's fractions (the anchor point itself when both anchors meet).
//
// The object's Transform keeps the truth about position: localPosition is the pivot relative to
// the parent's pivot, as for any object, so tweens of local position move interface elements and
// a canvas's world positions are screen pixels. anchoredPosition is read from and written to that
// local position. A new RectTransform takes its object's local position as its anchored position;
// changing anchors or pivot keeps the anchored position, and when the parent's rectangle changes
// (a new screen size) the element moves with its anchors (applied when the element is next asked
// or laid out by its canvas). Moving it to another parent keeps the local position SetParent gave.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace platform {

class Canvas;

// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    // Inside or on the border (a rectangle of negative size holds nothing).
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    // The common part (zero size when they do not meet).
    Rect Intersect(const Rect& other) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where the anchor rules put a rectangle of the given anchors, pivot and size delta inside
// `parentRect` (given relative to the parent's pivot): its own rectangle relative to its pivot,
// and the anchor reference point in the parent's space (position = reference + anchoredPosition).
struct RectLayout {
    Rect rect;
    glm::vec2 anchorReference{0.0f};
};
RectLayout ComputeRectLayout(const Rect& parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 sizeDelta);

class Transform;
// The space of `transform` (canvas units from its origin) to screen pixels, through the
// transforms up to its canvas, bringing each element's position up to date on the way. Without
// a canvas above it, canvas units are taken as pixels from the root's origin.
glm::mat4 TransformToScreenMatrix(const Transform* transform);

// A new element: anchors and pivot at the centre, 100 x 100 canvas units.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    // Each keeps the anchored position.
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    // Sets sizeDelta so that the rectangle is `size` canvas units with the present anchors.
    void SetSize(glm::vec2 size);
    // The pivot's offset from the anchor reference point, canvas units.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Stretches to fill the parent (anchors 0 and 1, no size delta), centred.
    void StretchToParent();

    // The rectangle in the element's own space, relative to its pivot, canvas units.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // The parent's rectangle relative to the parent's pivot (the canvas's when the parent is
    // the canvas; empty when there is neither).
    Rect ParentRect() const;

    // The canvas this element is drawn on (the nearest canvas at or above it), or nullptr.
    Canvas* GetCanvas() const;
    // Own space (canvas units from the pivot) to screen pixels, through the transforms up to the
    // canvas. Without a canvas, canvas units are taken as pixels.
    glm::mat4 LocalToScreenMatrix() const;
    // The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    void GetScreenCorners(glm::vec2 corners[4]) const;
    // The smallest screen rectangle holding the corners, pixels.
    Rect GetScreenRect() const;
    // The same in canvas units measured from the canvas's lower-left corner.
    Rect GetCanvasRect() const;
    // Whether screen pixel `point` falls on the rectangle (turned and scaled as drawn).
    bool ContainsScreenPoint(glm::vec2 point) const;

    // Applies a change of the parent's rectangle to the local position now (see above).
    void SyncPosition() const;

private:
    glm::vec2 currentReference() const;
    void placeAt(glm::vec2 anchored);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    // The anchor reference point the local position was last placed from.
    mutable glm::vec2 placedReference_{0.0f};
    mutable bool placed_ = false;
    mutable std::uint64_t placedParentId_ = 0;  // the parent that reference belongs to
};

}  // namespace platform
