#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises TriggerExit when another 3D collider leaves the object's trigger, with that collider.
class OnTriggerExitEventForwarder : public EventForwarder<engine::GameObject*, engine::Collider*> {
public:
    void AddTriggerExit(const Handler& handler) { Subscribe(handler); }
    void RemoveTriggerExit(const Handler& handler) { Unsubscribe(handler); }

    void OnTriggerExit(engine::Collider* other) override { Raise(GetGameObject(), other); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
