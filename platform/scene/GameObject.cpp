/*
 * Creates, finds, switches and destroys scene objects. The engine state owns them, while the
 * hierarchy is plain pointers between transforms: a root is listed in its scene and a child in its
 * parent's transform, so scene_ counts on roots alone and GetScene climbs to reach it. Destroy
 * only marks and queues. Changes that concern behaviours are stored first and then passed to the
 * engine's refresh calls.
 */
#include "platform/scene/GameObject.hpp"

#include <algorithm>

#include "platform/scene/Behaviour.hpp"
#include "platform/frame/EngineInternal.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

GameObject::GameObject(const std::string& name) : name_(name), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    EngineState& e = EngineState::Get();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* object = owned.get();
    e.objects.push_back(std::move(owned));
    if (parent) {
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
    } else {
        Scene* scene = e.EnsureActiveScene();
        object->scene_ = scene;
        scene->roots_.push_back(&object->transform_);
    }
    return object;
}

void GameObject::Destroy(GameObject* object) {
    // A child of a marked tree carries the flag too, so destroying it afterwards queues nothing
    // more.
    if (!object || object->destroying_) return;
    EngineState& e = EngineState::Get();
    // Mark the whole tree so IsDestroying answers for children too; only the root is queued.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (Transform* child : o->transform_.children_) stack.push_back(child->gameObject_);
    }
    e.destroyQueue.push_back(object);
}

namespace {

// Searches depth first by bare name. An inactive object ends the search of its whole branch, since
// nothing below it can be active in the hierarchy.
GameObject* findByName(Transform* at, const std::string& name) {
    GameObject* o = at->GetGameObject();
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == name) return o;
    for (int i = 0; i < at->ChildCount(); ++i)
        if (GameObject* found = findByName(at->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

// A name without a slash is looked for at every depth. Otherwise the part before the first slash
// must equal a root's name and the rest goes to Transform::Find: "Canvas/HomePage" splits into
// "Canvas" and "HomePage". The active scene is searched before the persistent one.
GameObject* GameObject::Find(const std::string& path) {
    EngineState& e = EngineState::Get();
    std::vector<Scene*> scenes;
    if (e.activeScene) scenes.push_back(e.activeScene.get());
    if (e.persistentScene) scenes.push_back(e.persistentScene.get());
    size_t slash = path.find('/');
    for (Scene* scene : scenes) {
        for (Transform* root : scene->roots_) {
            if (slash == std::string::npos) {
                if (GameObject* found = findByName(root, path)) return found;
            } else if (root->GetGameObject()->Name() == path.substr(0, slash)) {
                Transform* t = root->Find(path.substr(slash + 1));
                // An inactive match does not end the search, because a later root of the same name
                // may hold an active one.
                if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
            }
        }
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.children_) child->gameObject_->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The refresh takes the whole tree because the objects below read this flag through
    // ActiveInHierarchy.
    EngineState::Get().RefreshTree(this);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (!o->activeSelf_ || o->freeing_) return false;
    return true;
}

void GameObject::DontDestroyOnLoad() {
    EngineState& e = EngineState::Get();
    Transform* root = transform_.Root();
    GameObject* rootObject = root->gameObject_;
    if (!e.persistentScene) e.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    Scene* from = rootObject->scene_;
    // Leaving here when the root is already kept stops it from being listed twice.
    if (from == e.persistentScene.get()) return;
    if (from) from->roots_.erase(std::remove(from->roots_.begin(), from->roots_.end(), root), from->roots_.end());
    rootObject->scene_ = e.persistentScene.get();
    e.persistentScene->roots_.push_back(root);
}

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (const GameObject* up = o->parentObject()) o = up;
    return o->scene_;
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> all;
    for (auto& c : components_) all.push_back(c.get());
    return all;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    EngineState& e = EngineState::Get();
    // The owner is set before the refresh below, so that Awake and OnEnable can already use
    // gameObject().
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        e.behaviours.push_back(b);
        e.RefreshObject(this);
    }
}

const GameObject* GameObject::parentObject() const {
    return transform_.parent_ ? transform_.parent_->gameObject_ : nullptr;
}

void GameObject::visit(bool includeInactive, const std::function<bool(Component*)>& f) const {
    // Ancestors are checked once here. The loop then needs only each object's own flag, because a
    // skipped object never pushes its children.
    if (!includeInactive && !ActiveInHierarchy()) return;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->activeSelf_) continue;
        for (auto& c : o->components_)
            if (!f(c.get())) return;
        // Children pushed in reverse so the first child is visited first.
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back((*it)->gameObject_);
    }
}

GameObject* GameObject::GetChildObject(int index) const {
    Transform* child = transform_.GetChild(index);
    return child ? child->GetGameObject() : nullptr;
}

}  // namespace platform
