#pragma once
// The pool of star icons of the star flight, on the interface canvas: the level's single-list
// pool (ObjectPool), its icons children of the pool's object. Taking gives an inactive icon (the
// pool grows when needed); deactivating an icon returns it, and Destroy only deactivates. The
// first pool created is Instance() until its object is freed.
//
// Set up with the scene (ObjectPool's fields: pooledObject the star icon, pooledAmount, willGrow)
// on an element centred on the canvas and stretched over it, so the icons' local positions are
// canvas units from the screen centre; the pool fills itself when it wakes.
#include "level/ObjectPool.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class FlyStarPool : public ObjectPool {
public:
    // The live pool, or null.
    static FlyStarPool* Instance();

    FlyStarPool();

    // Claims Instance() and fills the pool (initPool).
    void Awake() override;
    void OnDestroy() override;
    // Returns `icon` to the pool (deactivates it).
    void Destroy(platform::GameObject* icon);
};
