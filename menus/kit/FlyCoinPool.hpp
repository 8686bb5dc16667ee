#pragma once
// The coin icons of the idle flight, made ahead of need on the interface canvas and handed out
// again for every flight instead of being created while coins fly (the single-list pool the
// level's pools share: the kit stands below the level, so it keeps its own of the same contract).
//
// Set up with the scene on an element centred on the canvas (stretched over it): the icons are
// its children, so their local positions are canvas units from the screen centre. The pool fills
// itself when it wakes; the first pool made is the instance until it is freed.
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class FlyCoinPool : public platform::Behaviour {
public:
    // The live pool, or null.
    static FlyCoinPool* Instance();

    // ---- Set up with the scene ----
    platform::TemplateFactory pooledObject;  // one coin icon (an interface element)
    int pooledAmount = 30;                   // made up front: the most icons one flight shows
    bool willGrow = true;                    // make another when every icon is flying

    void Awake() override;
    void OnDestroy() override;

    // Makes `pooledAmount` hidden icons (again: the list starts afresh).
    void initPool();
    // The first icon, in order, that is not flying (not active itself: an icon still flying
    // under a hidden page is not handed out twice); when all are and the pool grows, a new hidden
    // one; else null. The caller activates it.
    platform::GameObject* GetPooledObject();
    // Gives `icon` back: it is only deactivated, which frees it for the next GetPooledObject.
    void Destroy(platform::GameObject* icon);

    // The icons made so far, in order.
    int Count() const { return int(pooled_.size()); }

private:
    platform::GameObject* makeOne();
    std::vector<platform::ObjectRef<platform::GameObject>> pooled_;
};
