#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, const engine::Collision2D&>;
extern template class EventForwarder<engine::GameObject*, const engine::Collision2D&>;

// Raises CollisionStay2D every physics step while a 2D contact of the object lasts, with the contact record.
class OnCollisionStay2DEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision2D&>,
                                        public engine::IPhysics2DHandler {
public:
    void AddCollisionStay2D(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionStay2D(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
