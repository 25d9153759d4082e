#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises TriggerStay every physics step while another 3D collider is inside the object's trigger, with that collider.
class OnTriggerStayEventForwarder : public EventForwarder<engine::GameObject*, engine::Collider*> {
public:
    void AddTriggerStay(const Handler& handler) { Subscribe(handler); }
    void RemoveTriggerStay(const Handler& handler) { Unsubscribe(handler); }

    void OnTriggerStay(engine::Collider* other) override { Raise(GetGameObject(), other); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
