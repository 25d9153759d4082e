/*
 * Keeps a scene's ordered root list; a negative index, or one at or past the end, appends.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(GameObject* object, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(object);
    else roots_.insert(roots_.begin() + index, object);
}

void Scene::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

}  // namespace engine
