/*
 * Keeps a list of canvases and turns the object tree under one of them into a flat, sorted list of
 * graphics with pixel corners, clip rectangles and tints. BuildDrawList first refreshes the
 * layout, then walks the tree depth first, handing the matrix and clip area down from parent to
 * child, and finally applies button tints and sorts. The walk starts from a matrix computed from
 * the screen size, not from the canvas's own transform, which UpdateLayout sets separately.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/ui/Button.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldAnchor.hpp"
#include "platform/scene/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {

// Filled by the constructor and emptied by the destructor, so it stays in the order made;
// AllCanvases relies on that order to break ties.
std::vector<Canvas*>& canvases() {
    // Never freed: objects still alive when the process ends leave it in their destructors.
    static auto* all = new std::vector<Canvas*>();
    return *all;
}

// The upright box around four points. For a rotated element it is larger than the element: a
// square of side 2 turned by 45 degrees gives a box about 2.83 wide.
Rect boundsOf(const glm::vec2 (&c)[4]) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

// Unlike the draw walk, this also goes into inactive objects.
void syncBelow(Transform* t) {
    for (int i = 0; i < t->ChildCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (const RectTransform* rt = child->GetGameObject()->GetComponent<RectTransform>()) rt->SyncPosition();
        syncBelow(child);
    }
}

struct DrawWalk {
    Canvas* canvas;
    std::vector<UIDrawItem> items;
    std::vector<Button*> buttons;

    // `hasRect`: the object has a rectangle (a RectTransform, or it is the canvas). An object
    // without one groups its children but shows nothing itself.
    void visit(Transform* t, const glm::mat4& toScreen, const Rect& ownRect, bool hasRect, bool clipped, Rect clip) {
        GameObject* go = t->GetGameObject();
        for (Component* c : go->AllComponents()) {
            if (auto* b = dynamic_cast<Button*>(c); b && b->IsEnabled()) buttons.push_back(b);
            auto* g = dynamic_cast<Graphic*>(c);
            if (!g || !g->IsEnabled() || !hasRect) continue;
            UIDrawItem item;
            item.graphic = g;
            item.image = dynamic_cast<Image*>(g);
            item.text = dynamic_cast<Text*>(g);
            item.localToScreen = toScreen;
            item.localRect = ownRect;
            const glm::vec2 local[4] = {ownRect.Min(), {ownRect.x, ownRect.y + ownRect.height}, ownRect.Max(),
                                        {ownRect.x + ownRect.width, ownRect.y}};
            for (int i = 0; i < 4; ++i) item.corners[i] = glm::vec2(toScreen * glm::vec4(local[i], 0.0f, 1.0f));
            item.screenRect = boundsOf(item.corners);
            // The length of the matrix's x column, so rotation does not change it: a canvas scale
            // of 0.5 with an element scaled by 2 gives 1.
            item.scale = glm::length(glm::vec2(toScreen[0]));
            item.clipped = clipped;
            item.clipRect = clip;
            item.color = g->color;
            item.sortingOrder = g->sortingOrder;
            items.push_back(item);
        }
        // Comes after the object's own graphics are stored, so a mask clips only what lies below
        // it. `clip` and `clipped` are this call's own copies, which keeps siblings of the masked
        // object unaffected.
        const Mask* mask = go->GetComponent<Mask>();
        if (mask && mask->IsEnabled() && hasRect) {
            glm::vec2 corners[4];
            const glm::vec2 local[4] = {ownRect.Min(), {ownRect.x, ownRect.y + ownRect.height}, ownRect.Max(),
                                        {ownRect.x + ownRect.width, ownRect.y}};
            for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(toScreen * glm::vec4(local[i], 0.0f, 1.0f));
            Rect maskRect = boundsOf(corners);
            // Nested masks can only narrow the area. The outermost one sets it outright, since
            // `clip` has no meaning while `clipped` is false.
            clip = clipped ? clip.Intersect(maskRect) : maskRect;
            clipped = true;
            if (!mask->showMaskGraphic)
                for (UIDrawItem& item : items)
                    if (item.graphic->gameObject() == go) item.visible = false;
        }
        for (int i = 0; i < t->ChildCount(); ++i) {
            Transform* child = t->GetChild(i);
            GameObject* co = child->GetGameObject();
            // Skips the whole subtree, buttons included.
            if (!co->ActiveSelf() || WorldAnchor::HidesObject(co)) continue;
            const RectTransform* rt = co->GetComponent<RectTransform>();
            if (rt) rt->SyncPosition();
            visit(child, toScreen * child->LocalMatrix(), rt ? rt->GetRect() : Rect{}, rt != nullptr, clipped, clip);
        }
    }
};

}  // namespace

Canvas::Canvas() { canvases().push_back(this); }

Canvas::~Canvas() { std::erase(canvases(), this); }

float Canvas::ComputeScaleFactor(int width, int height, glm::vec2 reference) {
    if (float(width) == reference.x && float(height) == reference.y) return 1.0f;
    // Avoids dividing by zero below.
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // The smaller ratio wins: a 540 x 1920 screen gives min(0.5, 1) = 0.5, so the canvas is 1080 x
    // 3840 units.
    return std::min(float(width) / reference.x, float(height) / reference.y);
}

float Canvas::ScaleFactor() const { return ComputeScaleFactor(Screen::width(), Screen::height(), referenceResolution); }

glm::vec2 Canvas::Size() const { return glm::vec2(Screen::width(), Screen::height()) / ScaleFactor(); }

Rect Canvas::GetRect() const {
    glm::vec2 size = Size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

glm::mat4 Canvas::CanvasToScreenMatrix() const {
    float k = ScaleFactor();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f));
    // Points are scaled first and then moved: at 540 x 960 (k 0.5) the canvas point (540, 960)
    // lands on pixel (540, 960), the corner of the screen.
    return glm::scale(m, glm::vec3(k, k, 1.0f));
}

// A canvas above counts even when it is disabled or inactive.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform()->Parent(); t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateLayout() {
    Transform* t = transform();
    if (IsRootCanvas() && !t->Parent()) {
        float k = ScaleFactor();
        t->localPosition = {Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f};
        t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // Uniform, so 3D models under the canvas (balls shown in the interface) keep their
        // proportions at the canvas's scale.
        t->localScale = {k, k, k};
    }
    syncBelow(t);
}

std::vector<UIDrawItem> Canvas::BuildDrawList() {
    UpdateLayout();
    DrawWalk walk{this, {}, {}};
    walk.visit(transform(), CanvasToScreenMatrix(), GetRect(), true, false, Rect{});
    // A button tints its target graphic: dimmed while pressed or not interactable.
    std::unordered_map<const Graphic*, std::size_t> byGraphic;
    // These indices hold only until the sort, so tinting has to come first. It also has to follow
    // the walk, as a button's target may be visited after the button.
    for (std::size_t i = 0; i < walk.items.size(); ++i) byGraphic.emplace(walk.items[i].graphic, i);
    for (const Button* b : walk.buttons) {
        auto it = byGraphic.find(b->targetGraphic.get());
        // The target is empty or was not collected by this walk.
        if (it == byGraphic.end()) continue;
        walk.items[it->second].tint = b->CurrentTint();
        walk.items[it->second].color *= walk.items[it->second].tint;
    }
    std::stable_sort(walk.items.begin(), walk.items.end(),
                     [](const UIDrawItem& a, const UIDrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(walk.items);
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> live;
    for (Canvas* c : canvases())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) live.push_back(c);
    std::stable_sort(live.begin(), live.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return live;
}

}  // namespace platform
