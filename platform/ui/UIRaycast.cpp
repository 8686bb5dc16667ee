/*
 * Finds the graphics under a screen point by walking the canvases and their draw lists backwards,
 * so what is drawn last is met first. One shared walk tests each raycast target against its
 * rectangle and then the masks above it. It hands each hit to a callback that decides whether to
 * go on: UIRaycast stops at the first, UIRaycastAll gathers them.
 */
#include "platform/ui/UIRaycast.hpp"

#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

namespace {

// Takes the point back into the item's own space, so turned or scaled rectangles are tested in
// their own axes. With a scale of 2 and an offset of (100, 50), the point (120, 60) becomes (10,
// 5).
bool onItem(const UIDrawItem& item, glm::vec2 point) {
    const glm::mat4& m = item.localToScreen;
    glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    float det = glm::determinant(a);
    // A rectangle scaled to nothing has no inverse, so it is never hit.
    if (std::fabs(det) < 1e-12f) return false;
    glm::vec2 local = glm::inverse(a) * (point - glm::vec2(m[3]));
    return item.localRect.Contains(local);
}

// Inside every enabled mask on the graphic's ancestors (its own object's mask clips only its children).
bool insideMasks(const Graphic* g, glm::vec2 point) {
    for (const Transform* t = g->transform()->Parent(); t; t = t->Parent()) {
        const GameObject* go = t->GetGameObject();
        const Mask* mask = go->GetComponent<Mask>();
        if (mask && mask->IsEnabled()) {
            const RectTransform* rt = go->GetComponent<RectTransform>();
            if (rt && !rt->ContainsScreenPoint(point)) return false;
        }
        if (go->GetComponent<Canvas>() && go->GetComponent<Canvas>()->IsRootCanvas()) break;
    }
    return true;
}

// Calls `f` with each graphic hit, topmost first, until it returns false.
template <class F>
void forEachHit(glm::vec2 point, F&& f) {
    std::vector<Canvas*> all = Canvas::AllCanvases();
    for (auto c = all.rbegin(); c != all.rend(); ++c) {
        std::vector<UIDrawItem> items = (*c)->BuildDrawList();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!it->graphic->raycastTarget) continue;
            if (!onItem(*it, point) || !insideMasks(it->graphic, point)) continue;
            if (!f(it->graphic)) return;
        }
    }
}

}  // namespace

Button* FindButtonFor(const Graphic* graphic) {
    if (!graphic) return nullptr;
    for (const Transform* t = graphic->transform(); t; t = t->Parent()) {
        const GameObject* go = t->GetGameObject();
        for (Button* b : go->GetComponents<Button>())
            if (b->IsEnabled()) return b;
        // Tested after the buttons, so one on the root canvas's own object still counts.
        const Canvas* c = go->GetComponent<Canvas>();
        if (c && c->IsRootCanvas()) break;
    }
    return nullptr;
}

UIRaycastResult UIRaycast(glm::vec2 screenPoint) {
    UIRaycastResult result;
    forEachHit(screenPoint, [&](Graphic* g) {
        result.target = g;
        result.button = FindButtonFor(g);
        // Stops even when no button was found: a plain graphic on top hides the buttons beneath
        // it.
        return false;
    });
    return result;
}

std::vector<Graphic*> UIRaycastAll(glm::vec2 screenPoint) {
    std::vector<Graphic*> hits;
    forEachHit(screenPoint, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

bool IsPointerOverUI(glm::vec2 screenPoint) { return static_cast<bool>(UIRaycast(screenPoint)); }

}  // namespace platform
