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

// Raises CollisionExit2D when a 2D contact of the object ends, with the contact record.
class OnCollisionExit2DEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision2D&>,
                                        public engine::IPhysics2DHandler {
public:
    void AddCollisionExit2D(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionExit2D(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
