#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises TriggerEnter when another 3D collider enters the object's trigger, with that collider.
class OnTriggerEnterEventForwarder : public EventForwarder<engine::GameObject*, engine::Collider*> {
public:
    void AddTriggerEnter(const Handler& handler) { Subscribe(handler); }
    void RemoveTriggerEnter(const Handler& handler) { Unsubscribe(handler); }

    void OnTriggerEnter(engine::Collider* other) override { Raise(GetGameObject(), other); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
