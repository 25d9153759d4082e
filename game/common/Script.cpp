#include "game/common/Script.h"

#include "engine/registry/TypeBuilder.h"

Script::~Script() = default;

engine::GameObject* Script::GameObject() const {
    if (!gameObject) gameObject = GetGameObject();
    return gameObject.Get();
}

engine::Transform* Script::Transform() const {
    if (!transform) {
        engine::GameObject* owner = GameObject();
        transform = owner ? owner->GetTransform() : nullptr;
    }
    return transform.Get();
}

void Script::RegisterType(engine::TypeRegistry& registry) {
registry.Register<Script, Behaviour>("Script");
}
