/*
 * Finds or makes the parent objects for managers and hangs managers under them. Add picks a root
 * by environment type; each root getter returns its cached reference while that still serves, and
 * otherwise has GetManagerRoot search by name before creating. The cached references are static,
 * so all managers share them.
 */
#include "core/managers/ManagerRoot.h"

#include <string>

#include "core/utility/GameObjectExtensions.h"

namespace CorvaneCore::LegacyManagers {

engine::Ref<engine::Transform> ManagerRoot::persistentManagersRoot;
engine::Ref<engine::Transform> ManagerRoot::sceneManagersRoot;

engine::Transform* ManagerRoot::PersistentRoot() {
    if (!persistentManagersRoot) {
        engine::GameObject* root = GetManagerRoot(PERSISTENT_ROOT_NAME, ManagerEnvironmentType::Global);
        // Applied to a root that was found as well as to a new one, so either is kept across scene
        // loads.
        engine::DontDestroyOnLoad(root);
        persistentManagersRoot = root->GetTransform();
    }
    return persistentManagersRoot.Get();
}

engine::Transform* ManagerRoot::SceneRoot() {
    // The reference is tested first because the scene check reads through it.
    if (!sceneManagersRoot || !Utility::GameObjectExtensions::IsPartOfActiveScene(sceneManagersRoot->GetGameObject())) {
        sceneManagersRoot = GetManagerRoot(SCENE_ROOT_NAME, ManagerEnvironmentType::Scene)->GetTransform();
    }
    return sceneManagersRoot.Get();
}

engine::GameObject* ManagerRoot::GetManagerRoot(std::string_view name, ManagerEnvironmentType environmentType) {
    engine::GameObject* found = nullptr;
    // A plain name search; the lookup would read a "/" as a path, and root names have none.
    for (engine::GameObject* o : engine::Runtime::Get().AllObjectsInOrder(false)) {
        if (o->name == name && o->ActiveInHierarchy() && !o->IsDestroyRequested()) {
            found = o;
            break;
        }
    }
    if (!found || (environmentType != ManagerEnvironmentType::Global &&
                   !Utility::GameObjectExtensions::IsPartOfActiveScene(found)))
        return engine::GameObject::Create(std::string(name));
    return found;
}

void ManagerRoot::Add(engine::Transform* transform, ManagerEnvironmentType environmentType) {
    Add(transform, environmentType == ManagerEnvironmentType::Global ? PersistentRoot() : SceneRoot());
}

void ManagerRoot::Add(engine::Transform* transform, engine::Transform* root) {
    // A null transform is ignored, but when the call came through the other overload the root has
    // already been looked up or created.
    if (!transform) return;
    transform->SetParent(root, false);
}

}  // namespace CorvaneCore::LegacyManagers
