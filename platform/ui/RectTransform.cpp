/*
 * Works out an element's rectangle from its parent's, keeps its local position in step with its
 * anchors, and maps it to screen pixels. Rectangles are computed afresh on each call by walking up
 * the parents; what is remembered is the anchor reference the position was last placed from, and
 * under which parent. Reading the anchored position or building a screen matrix first applies any
 * pending shift. Setters that keep the anchored position take it first, change their field, then
 * place the element again.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

Rect Rect::Intersect(const Rect& o) const {
    glm::vec2 lo = glm::max(Min(), o.Min()), hi = glm::min(Max(), o.Max());
    if (hi.x < lo.x || hi.y < lo.y) return {lo.x, lo.y, 0.0f, 0.0f};
    return MinMax(lo, hi);
}

RectLayout ComputeRectLayout(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 sizeDelta) {
    RectLayout out;
    // Along x, with a parent from -540 to 540, anchors 0 and 0.5, pivot 0.5 and size delta -40:
    // the width is 540 - 40 = 500, the rectangle starts at -250, and the reference is halfway
    // between -540 and 0, at -270.
    glm::vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    glm::vec2 anchorLow = parent.Min() + parent.Size() * anchorMin;
    glm::vec2 anchorHigh = parent.Min() + parent.Size() * anchorMax;
    out.anchorReference = anchorLow + (anchorHigh - anchorLow) * pivot;
    return out;
}

namespace {

// The root canvas on this very object, if any. A nested canvas's object lays out like any element.
Canvas* canvasOn(const GameObject* go) {
    Canvas* c = go ? go->GetComponent<Canvas>() : nullptr;
    return c && c->IsRootCanvas() ? c : nullptr;
}

}  // namespace

// Calls GetRect on the parent, which calls back here, so the walk ends at a root canvas or at a
// parent with no rectangle. The empty result leaves an element's size to its size delta alone.
Rect RectTransform::ParentRect() const {
    const Transform* parent = transform()->Parent();
    if (!parent) return {};
    const GameObject* po = parent->GetGameObject();
    if (Canvas* c = canvasOn(po)) return c->GetRect();
    if (const RectTransform* prt = po->GetComponent<RectTransform>()) return prt->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    if (Canvas* c = canvasOn(gameObject())) return c->GetRect();  // the canvas's own rectangle
    return ComputeRectLayout(ParentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_).rect;
}

glm::vec2 RectTransform::currentReference() const {
    return ComputeRectLayout(ParentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_).anchorReference;
}

// Const because reads need it too: the bookkeeping is mutable and the position belongs to the
// Transform. Calling it again with nothing changed moves nothing.
void RectTransform::SyncPosition() const {
    if (canvasOn(gameObject())) return;  // a canvas places itself
    glm::vec2 ref = currentReference();
    Transform* t = transform();
    const Transform* parent = t->Parent();
    std::uint64_t parentId = parent ? parent->GetGameObject()->InstanceId() : 0;
    if (placed_ && parentId != placedParentId_) {
        // Moved to another parent, which already re-expressed the local position there.
        placedReference_ = ref;
        placedParentId_ = parentId;
        return;
    }
    placedParentId_ = parentId;
    if (!placed_) {
        // The object's local position so far is taken as its anchored position.
        t->localPosition.x += ref.x;
        t->localPosition.y += ref.y;
        placedReference_ = ref;
        placed_ = true;
    } else if (ref != placedReference_) {
        // Adding just the difference keeps whatever else has moved the element: when the reference
        // goes from 540 to 600, a local x of 550 becomes 610, still 10 from its anchor.
        t->localPosition.x += ref.x - placedReference_.x;
        t->localPosition.y += ref.y - placedReference_.y;
        placedReference_ = ref;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    SyncPosition();
    const Transform* t = transform();
    return glm::vec2(t->localPosition) - placedReference_;
}

// Overwrites x and y and leaves z alone. Recording the reference and parent together keeps the
// next SyncPosition from shifting the element again.
void RectTransform::placeAt(glm::vec2 anchored) {
    placedReference_ = currentReference();
    placed_ = true;
    Transform* t = transform();
    placedParentId_ = t->Parent() ? t->Parent()->GetGameObject()->InstanceId() : 0;
    t->localPosition.x = placedReference_.x + anchored.x;
    t->localPosition.y = placedReference_.y + anchored.y;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) { placeAt(position); }

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }

void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    // Read while the old anchors are in force, because after a move to another parent the offset
    // is measured from the reference they give there.
    glm::vec2 keep = AnchoredPosition();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    placeAt(keep);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    glm::vec2 keep = AnchoredPosition();
    pivot_ = pivot;
    placeAt(keep);
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    glm::vec2 keep = AnchoredPosition();
    sizeDelta_ = sizeDelta;
    placeAt(keep);
}

void RectTransform::SetSize(glm::vec2 size) {
    // The size rule solved for the size delta: a width of 500 under a parent 1080 wide, with
    // anchors 0 and 0.5, gives 500 - 540 = -40.
    SetSizeDelta(size - ParentRect().Size() * (anchorMax_ - anchorMin_));
}

void RectTransform::StretchToParent() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    // With the anchors on the parent's corners the reference sits at the pivot's own fraction of
    // the parent, so a zero offset fills it exactly for any pivot.
    placeAt(glm::vec2(0.0f));
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) found = c;  // the outermost one draws
    return found;
}

glm::mat4 TransformToScreenMatrix(const Transform* transform) {
    glm::mat4 m(1.0f);
    for (const Transform* t = transform; t; t = t->Parent()) {
        const GameObject* go = t->GetGameObject();
        // The canvas's matrix covers the rest of the way to pixels, so its object's local matrix
        // is not multiplied in.
        if (Canvas* c = canvasOn(go)) return c->CanvasToScreenMatrix() * m;
        // Must come before LocalMatrix, which would otherwise use a position from the parent's
        // former size.
        if (const RectTransform* rt = go->GetComponent<RectTransform>()) rt->SyncPosition();
        m = t->LocalMatrix() * m;
    }
    return m;  // no canvas: canvas units are pixels from the root's origin
}

glm::mat4 RectTransform::LocalToScreenMatrix() const { return TransformToScreenMatrix(transform()); }

void RectTransform::GetScreenCorners(glm::vec2 corners[4]) const {
    glm::mat4 m = LocalToScreenMatrix();
    Rect r = GetRect();
    const glm::vec2 local[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
}

Rect RectTransform::GetScreenRect() const {
    glm::vec2 c[4];
    GetScreenCorners(c);
    glm::vec2 lo = c[0], hi = c[0];
    // Takes in all four corners, since on a turned element any of them may be the lowest or
    // leftmost.
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::GetCanvasRect() const {
    Rect s = GetScreenRect();
    Canvas* c = GetCanvas();
    float k = c ? c->ScaleFactor() : 1.0f;
    // Pixels over scale factor: at a factor of 0.5, 540 pixels are 1080 canvas units.
    return {s.x / k, s.y / k, s.width / k, s.height / k};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
    glm::mat4 m = LocalToScreenMatrix();
    // Interface elements turn about z only, so the screen plane maps back through the 2 x 2 part.
    glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    float det = glm::determinant(a);
    if (std::fabs(det) < 1e-12f) return false;  // flattened (scale 0): covers no area
    // The fourth column is the pivot's place on screen; taking it off first leaves an offset that
    // the inverse turns into pivot-relative units, as GetRect uses.
    glm::vec2 local = glm::inverse(a) * (point - glm::vec2(m[3]));
    return GetRect().Contains(local);
}

}  // namespace platform
