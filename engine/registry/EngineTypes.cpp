/*
 * Registers the engine's base types by name, each base before the types that name it, with the two
 * methods that data can call on them.
 */
#include "engine/registry/EngineTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/ScriptableAsset.h"
#include "engine/resources/TextAsset.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<Object>("Object");
    registry.Register<GameObject, Object>("GameObject").Method("SetActive", &GameObject::SetActive);
    registry.Register<Component, Object>("Component");
    registry.Register<Transform, Component>("Transform");
    registry.Register<Behaviour, Component>("Behaviour").Method("SetEnabled", &Behaviour::SetEnabled);
    registry.Register<ScriptableAsset, Object>("ScriptableAsset");
    registry.Register<TextAsset, Object>("TextAsset");
    // Bases and the transform are never made by name: every object has exactly one transform.
    for (const char* name : {"Object", "Component", "Transform", "Behaviour"}) {
        // TryFind gives a const entry, hence the cast. Its result is used unchecked, so a name in
        // this list must have been registered above.
        auto* info = const_cast<TypeInfo*>(registry.TryFind(name));
        info->createComponent = nullptr;
        info->createObject = nullptr;
    }
}

}  // namespace engine
