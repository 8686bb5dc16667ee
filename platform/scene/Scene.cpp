/*
 * Turns the scene's root transforms into a new list of their game objects, in the same order.
 */
#include "platform/scene/Scene.hpp"

#include "platform/scene/Transform.hpp"

namespace platform {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_) roots.push_back(t->GetGameObject());
    return roots;
}

}  // namespace platform
