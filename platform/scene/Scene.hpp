#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

class GameObject;
class Transform;

// One loaded scene: a name and its root objects in order. The engine owns scenes; the one
// returned by SceneManager::GetActiveScene is freed when another scene is loaded.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // The roots in sibling order (objects being destroyed included until they are freed).
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return int(roots_.size()); }

private:
    friend class Transform;
    friend class GameObject;
    friend struct EngineState;
    std::string name_;
    std::vector<Transform*> roots_;
};

}  // namespace platform
