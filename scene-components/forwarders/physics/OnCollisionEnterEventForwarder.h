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

// Raises CollisionEnter when the object's 3D collider first touches another collider, with the contact record.
class OnCollisionEnterEventForwarder : public EventForwarder<engine::GameObject*, const engine::Collision&> {
public:
    void AddCollisionEnter(const Handler& handler) { Subscribe(handler); }
    void RemoveCollisionEnter(const Handler& handler) { Unsubscribe(handler); }

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
