#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/ControllerColliderHit.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, const engine::ControllerColliderHit&>;
extern template class EventForwarder<engine::GameObject*, const engine::ControllerColliderHit&>;

// Raises ControllerColliderHit when the object's character controller hits a collider while it moves, with the hit
// record.
class OnControllerColliderHitEventForwarder
    : public EventForwarder<engine::GameObject*, const engine::ControllerColliderHit&>,
      public engine::IControllerColliderHitHandler {
public:
    void AddControllerColliderHit(const Handler& handler) { Subscribe(handler); }
    void RemoveControllerColliderHit(const Handler& handler) { Unsubscribe(handler); }

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
