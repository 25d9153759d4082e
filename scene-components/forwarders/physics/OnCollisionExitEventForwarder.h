#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, const engine::Collision&>;
extern template class EventForwarder<engine::GameObject*, const engine::Collision&>;

// Raises CollisionExit when a 3D contact of the object ends, with the contact record.
class OnCollisionExitEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision&> {
public:
    void AddCollisionExit(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionExit(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionExit(const engine::Collision& collision) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
