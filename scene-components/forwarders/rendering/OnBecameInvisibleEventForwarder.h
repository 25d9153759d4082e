#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/IVisibilityHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*>;

// Raises BecameInvisible when the object's renderer is no longer seen by any camera.
class OnBecameInvisibleEventForwarder : public EventForwarder<engine::GameObject*>, public engine::IVisibilityHandler {
public:
    void AddBecameInvisible(const Handler& handler) { Subscribe(handler); }
    void RemoveBecameInvisible(const Handler& handler) { Unsubscribe(handler); }

    void OnBecameInvisible() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
