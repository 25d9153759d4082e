#pragma once

#include <string_view>

#include "core/managers/ManagerEnvironmentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace CorvaneCore::LegacyManagers {

// The two objects managers hang under: "Managers (Persistent)", kept across scene loads, and "Managers (Scene)",
// one per active scene, which goes with its scene.
class ManagerRoot {
public:
    static constexpr std::string_view PERSISTENT_ROOT_NAME = "Managers (Persistent)";
    static constexpr std::string_view SCENE_ROOT_NAME = "Managers (Scene)";

    static engine::Transform* PersistentRoot();
    // The cached root is looked up again when it is gone or no longer part of the active scene, so a manager
    // never hangs under the root of a scene that is not the active one.
    static engine::Transform* SceneRoot();
    // The first active object with that name; a new one in the active scene when there is none, or when a
    // non-Global root found is not part of the active scene.
    static engine::GameObject* GetManagerRoot(std::string_view name, ManagerEnvironmentType environmentType);
    // Parents under the matching root, keeping the local position, rotation and scale.
    static void Add(engine::Transform* transform, ManagerEnvironmentType environmentType);
    static void Add(engine::Transform* transform, engine::Transform* root);

private:
    static engine::Ref<engine::Transform> persistentManagersRoot;
    static engine::Ref<engine::Transform> sceneManagersRoot;
};

}  // namespace CorvaneCore::LegacyManagers
