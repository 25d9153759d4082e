#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises CollisionStay every physics step while a 3D contact of the object lasts, with the contact record.
class OnCollisionStayEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision&> {
public:
    void AddCollisionStay(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionStay(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionStay(const engine::Collision& collision) override { Raise(GetGameObject(), collision); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
