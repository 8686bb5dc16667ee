#pragma once
// A pool of scene objects cloned from one template, made ahead of need and handed out again
// instead of being created during play. Two kinds share it: a single list (flying stars and
// coins), and one list per parent (the balls, one list per rotation holder of the model).
//
// Set up with the scene: the template, the parents, the amount and whether it grows. A missing
// parent, or a creation kind that creates nothing, logs one error line and yields no object.
// The pool never destroys what it made; objects freed by someone else are skipped.
#include <string>
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"

// Where initOneMore() puts a single-list object.
enum class InitType : int {
    Root = 0,     // no parent (a root of the active scene)
    Sibling = 1,  // under the pool's own parent
    Child = 2,    // under the pool
    Custom = 3,   // under parentTransform
    Two = 4,      // creates nothing
};

class ObjectPool : public platform::Behaviour {
public:
    using ObjectList = std::vector<platform::ObjectRef<platform::GameObject>>;

    // ---- Set up with the scene ----
    platform::TemplateFactory pooledObject;                               // the object to clone
    platform::ObjectRef<platform::GameObject> parentTransform;            // parent for InitType::Custom
    std::vector<platform::ObjectRef<platform::GameObject>> parentTransformLst;  // one per sub-pool
    int pooledAmount = 10;  // made up front (per sub-pool for the per-parent pool)
    bool willGrow = true;   // make another when none is free
    InitType initType = InitType::Child;

    // The single list: `pooledAmount` hidden objects made by initOneMore(), in order.
    void initPool();
    // The first object of the single list, in order, that is not active in the scene; when none
    // is and the pool grows, a new hidden one appended to the list; else nullptr.
    platform::GameObject* GetPooledObject();

    // The per-parent pool, spread over frames: for each parent in order a list of `pooledAmount`
    // hidden objects made by initOneMore(parentIndex); after the object numbered 0, 200, 400, ...
    // of a list it waits one frame. Replaces allPooledObjectLst. The pool must outlive it.
    platform::Sequence asyncInitPoolLst();
    // The first object of parent `parentIndex`'s list whose Ball is not dirty, now marked dirty;
    // when none is and the pool grows, a new hidden one, marked dirty and appended; else (or for
    // an unknown index) nullptr.
    platform::GameObject* GetBallFromPool(int parentIndex);

    // One new active clone, placed as initType says; nullptr (and an error line) when its
    // parent is missing or initType creates nothing.
    platform::GameObject* initOneMore();
    // One new active clone under parentTransformLst[parentIndex]; nullptr (and an error line)
    // when the index is beyond the list or that parent is missing.
    platform::GameObject* initOneMore(int parentIndex);

    const std::vector<platform::ObjectRef<platform::GameObject>>& ParentTransformLst() const {
        return parentTransformLst;
    }
    // The single list, and the per-parent lists (one per entry of parentTransformLst).
    const ObjectList& PooledObjectLst() const { return pooledObjectLst; }
    const std::vector<ObjectList>& AllPooledObjectLst() const { return allPooledObjectLst; }

protected:
    ObjectList pooledObjectLst;
    std::vector<ObjectList> allPooledObjectLst;

private:
    platform::GameObject* cloneUnder(platform::Transform* parent);

    // Per list: how many leading entries are known to be handed out (dirty) or gone.
    std::vector<size_t> handedOut;
};
