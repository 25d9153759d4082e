#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises CollisionExit when a 3D contact of the object ends, with the contact record.
class OnCollisionExitEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision&> {
public:
    void AddCollisionExit(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionExit(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionExit(const engine::Collision& collision) override { Raise(GetGameObject(), collision); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
