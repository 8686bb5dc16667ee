#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

class Scene;

// A scene object: a name, a layer, an active flag, a transform and its components.
// Objects are owned by the engine and belong to one scene (the scene of their root). Game code
// holds plain pointers within a frame and ObjectRef<GameObject> across frames.
class GameObject : public Object {
public:
    ~GameObject() override;

    // Makes an active object under `parent`, or as a root of the active scene when null.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Destroys `object` and everything below it at the end of this frame: OnDisable and
    // OnDestroy run then, its sequences stop, and it is freed. Null or repeated calls do nothing.
    static void Destroy(GameObject* object);
    // The first object active in the hierarchy, among the active scene's and the persistent
    // roots, at `path` ("Canvas/HomePage", or a root's name); nullptr when none.
    static GameObject* Find(const std::string& path);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // Layer number 0..31 (see Layers.hpp); values outside are clamped.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and every object below it.
    void SetLayerRecursively(int layer);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    // The object of this object's child number `index` (in child order), or nullptr when there
    // is no such child.
    GameObject* GetChildObject(int index) const;

    // The object's own switch; it takes part in the game only when it and every ancestor are on.
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;

    // Destroy was called on it or on an ancestor; it is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    // Moves this object's root (with everything below it) to the persistent scene, which
    // survives scene loads.
    void DontDestroyOnLoad();
    // The scene this object belongs to.
    Scene* GetScene() const;

    // Attaches a new T built from `args`. For a behaviour on an object active in the hierarchy,
    // Awake and OnEnable run before this returns (or at the end of the running scene build or
    // template instantiation, so fields set after AddComponent are seen by Awake).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // The first T on this object or below it, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        visit(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
            return true;
        });
        return found;
    }
    // The first T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component, in the order they were added.
    std::vector<Component*> AllComponents() const;

private:
    friend struct EngineState;
    friend class Transform;
    explicit GameObject(const std::string& name);
    void attach(std::unique_ptr<Component> component);
    const GameObject* parentObject() const;
    // Calls `f` for each component of this object and those below (depth first, skipping
    // inactive objects unless `includeInactive`) until it returns false.
    void visit(bool includeInactive, const std::function<bool(Component*)>& f) const;

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool freeing_ = false;         // its OnDisable/OnDestroy are running; it counts as inactive
    bool freed_ = false;           // removed from its scene; memory goes at the next sweep
    bool pendingRefresh_ = false;  // touched during a build; life cycle runs when it ends
    Scene* scene_ = nullptr;       // meaningful on roots; children ask their root
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
