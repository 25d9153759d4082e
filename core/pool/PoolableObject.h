#pragma once

#include "core/pool/IPoolable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Managers::ObjectPool {

// A component whose object can be returned to the pool of `originalObject`, even when the pool never handed it out.
class PoolableObject : public engine::Behaviour, public IPoolable {
public:
    engine::Ref<engine::GameObject> originalObject;

    engine::GameObject* OriginalObject() const { return originalObject.Get(); }
    engine::Object* Self() override { return GetGameObject(); }
    void OnRelease() override {}
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Managers::ObjectPool
