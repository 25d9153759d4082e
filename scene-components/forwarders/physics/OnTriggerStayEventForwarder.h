#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, engine::Collider*>;
extern template class EventForwarder<engine::GameObject*, engine::Collider*>;

// Raises TriggerStay every physics step while another 3D collider is inside the object's trigger, with that collider.
class OnTriggerStayEventForwarder : public EventForwarder<engine::GameObject*, engine::Collider*> {
public:
    void AddTriggerStay(const Handler& handler) { Subscribe(handler); }
    void RemoveTriggerStay(const Handler& handler) { Unsubscribe(handler); }

    void OnTriggerStay(engine::Collider* other) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
