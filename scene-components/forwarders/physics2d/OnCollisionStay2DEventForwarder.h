#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises CollisionStay2D every physics step while a 2D contact of the object lasts, with the contact record.
class OnCollisionStay2DEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision2D&>,
                                        public engine::IPhysics2DHandler {
public:
    void AddCollisionStay2D(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionStay2D(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionStay2D(const engine::Collision2D& collision) override { Raise(GetGameObject(), collision); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
