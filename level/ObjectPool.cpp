/*
 * Clones one template object ahead of use and hands the clones out from two separate stores. The
 * flat store, filled by initPool, treats an object inactive in the hierarchy as free. The
 * per-parent store, filled over several frames by asyncInitPoolLst, goes by the IsDirty flag of
 * each Ball. Either store can grow on demand when willGrow is set, and a request that cannot be
 * met yields nullptr.
 */
#include "level/ObjectPool.hpp"

#include <string>

#include "level/Ball.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/scene/Transform.hpp"

namespace {

// Objects made per frame by the per-parent pool: enough to be quick, few enough that the
// loading screen keeps moving.
constexpr int kObjectsPerFrame = 200;

constexpr const char* kMissingParent = "missing parenttransform within custom init type !!!";

}  // namespace

platform::GameObject* ObjectPool::cloneUnder(platform::Transform* parent) {
    return platform::Instantiate(pooledObject, parent);
}

platform::GameObject* ObjectPool::initOneMore() {
    switch (initType) {
        case InitType::Root: return cloneUnder(nullptr);
        case InitType::Sibling: return cloneUnder(transform()->Parent());
        case InitType::Child: return cloneUnder(transform());
        case InitType::Custom:
            if (!parentTransform) {
                platform::LogLine(kMissingParent);
                return nullptr;
            }
            return cloneUnder(parentTransform->transform());
        default: platform::LogLine("whatttttttt !!!"); return nullptr;
    }
}

// Ignores initType: the parent comes from the list, and an empty reference there fails just as a
// bad index does.
platform::GameObject* ObjectPool::initOneMore(int parentIndex) {
    if (parentIndex < 0 || parentIndex >= int(parentTransformLst.size())) {
        platform::LogLine(std::string(kMissingParent) + " index: " + std::to_string(parentIndex));
        return nullptr;
    }
    platform::GameObject* parent = parentTransformLst[size_t(parentIndex)].get();
    if (!parent) {
        platform::LogLine(kMissingParent);
        return nullptr;
    }
    return cloneUnder(parent->transform());
}

void ObjectPool::initPool() {
    pooledObjectLst.clear();
    for (int i = 0; i < pooledAmount; ++i) {
        // Failed clones are left out, so the list can end up shorter than pooledAmount.
        if (platform::GameObject* made = initOneMore()) {
            made->SetActive(false);
            pooledObjectLst.push_back(made);
        }
    }
}

platform::GameObject* ObjectPool::GetPooledObject() {
    for (const auto& ref : pooledObjectLst) {
        platform::GameObject* object = ref.get();
        // Nothing is reserved here: the caller must activate the object before asking again, or
        // the same one is returned. An object under an inactive parent also counts as free.
        if (object && !object->ActiveInHierarchy()) return object;
    }
    if (!willGrow) return nullptr;
    platform::GameObject* made = initOneMore();
    if (!made) return nullptr;
    made->SetActive(false);
    pooledObjectLst.push_back(made);
    return made;
}

platform::Sequence ObjectPool::asyncInitPoolLst() {
    allPooledObjectLst.clear();
    // The cursors index into the lists, so both are reset together.
    handedOut.clear();
    for (int parentIndex = 0; parentIndex < int(parentTransformLst.size()); ++parentIndex) {
        ObjectList list;
        for (int i = 0; i < pooledAmount; ++i) {
            if (platform::GameObject* made = initOneMore(parentIndex)) {
                made->SetActive(false);
                list.push_back(made);
            }
            // Also true at i = 0, so each parent waits a frame after its first clone; 500 clones
            // wait three times, at 0, 200 and 400.
            if (i % kObjectsPerFrame == 0) co_await platform::NextFrame();
        }
        // Added only once filled, so GetBallFromPool returns nullptr for a parent still in
        // progress. A list with failed clones is added too, which keeps list and parent indices
        // equal.
        allPooledObjectLst.push_back(std::move(list));
    }
}

platform::GameObject* ObjectPool::GetBallFromPool(int parentIndex) {
    if (parentIndex < 0 || parentIndex >= int(allPooledObjectLst.size())) return nullptr;
    ObjectList& list = allPooledObjectLst[size_t(parentIndex)];
    if (handedOut.size() < allPooledObjectLst.size()) handedOut.resize(allPooledObjectLst.size(), 0);
    // A ball once dirty stays dirty, so the search starts after the leading run of dirty ones:
    // collecting thousands of balls stays linear instead of rescanning the list each time.
    for (size_t& known = handedOut[size_t(parentIndex)]; known < list.size();) {
        // The cursor moves on before the checks, so dead objects and those without a Ball are
        // passed over just once.
        platform::GameObject* object = list[known++].get();
        Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
        if (ball && !ball->IsDirty) {
            ball->IsDirty = true;
            return object;
        }
    }
    if (!willGrow) return nullptr;
    platform::GameObject* made = initOneMore(parentIndex);
    if (!made) return nullptr;
    made->SetActive(false);
    // The new ball lands beyond the cursor, so without the flag the next call would hand it out a
    // second time.
    if (Ball* ball = made->GetComponent<Ball>()) ball->IsDirty = true;
    list.push_back(made);
    return made;
}
