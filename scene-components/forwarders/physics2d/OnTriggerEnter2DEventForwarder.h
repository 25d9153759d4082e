#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, engine::Collider2D*>;
extern template class EventForwarder<engine::GameObject*, engine::Collider2D*>;

// Raises TriggerEnter2D when another 2D collider enters the object's 2D trigger, with that collider.
class OnTriggerEnter2DEventForwarder : public EventForwarder<engine::GameObject*, engine::Collider2D*>,
                                       public engine::IPhysics2DHandler {
public:
    void AddTriggerEnter2D(const Handler& handler) { Subscribe(handler); }
    void RemoveTriggerEnter2D(const Handler& handler) { Unsubscribe(handler); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
