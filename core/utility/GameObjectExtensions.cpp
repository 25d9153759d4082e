/*
 * Tests scene membership by comparing scene pointers; the active-scene form looks up that scene on
 * each call.
 */
#include "core/utility/GameObjectExtensions.h"

#include "engine/core/Scenes.h"

namespace CorvaneCore::Utility {

bool GameObjectExtensions::IsPartOfScene(const engine::GameObject* object, const engine::Scene* scene) {
    // The null test must come first, as Control() is called through the pointer.
    if (!object || !scene || object->Control()->object == nullptr) return false;
    return object->GetScene() == scene;
}

bool GameObjectExtensions::IsPartOfActiveScene(const engine::GameObject* object) {
    return IsPartOfScene(object, engine::Scenes::Active());
}

}  // namespace CorvaneCore::Utility
