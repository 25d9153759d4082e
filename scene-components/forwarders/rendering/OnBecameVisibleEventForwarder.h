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

// Raises BecameVisible when the object's renderer comes into some camera's view.
class OnBecameVisibleEventForwarder : public EventForwarder<engine::GameObject*>, public engine::IVisibilityHandler {
public:
    void AddBecameVisible(const Handler& handler) { Subscribe(handler); }
    void RemoveBecameVisible(const Handler& handler) { Unsubscribe(handler); }

    void OnBecameVisible() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
