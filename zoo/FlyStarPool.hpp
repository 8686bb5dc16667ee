#pragma once
// The pool of star icons of the star flight, on the interface canvas: taking gives an inactive
// icon (the pool grows when needed); deactivating an icon returns it, and Destroy only
// deactivates. The first pool created is Instance() until its object is freed.
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class FlyStarPool : public platform::Behaviour {
public:
    // The live pool, or null.
    static FlyStarPool* Instance();

    platform::TemplateFactory starPreb;  // the star icon
    int pooledAmount = 20;               // icons made up front

    // Claims Instance() and fills the pool.
    void Awake() override;
    void OnDestroy() override;
    // An inactive icon under the pool's object (made when none is free); null without a template.
    platform::GameObject* GetPooledObject();
    // Returns `icon` to the pool (deactivates it).
    void Destroy(platform::GameObject* icon);

private:
    std::vector<platform::ObjectRef<platform::GameObject>> pooled_;
};
