#pragma once

#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Transform.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::Transform*>;
extern template class EventForwarder<engine::Transform*>;

// Raises TransformChildrenChanged when a child is added to the object or taken from it; the first argument is the
// object's transform.
class OnTransformChildrenChangedEventForwarder : public EventForwarder<engine::Transform*>,
                                                 public engine::ITransformHierarchyHandler {
public:
    void AddTransformChildrenChanged(const Handler& handler) { Subscribe(handler); }
    void RemoveTransformChildrenChanged(const Handler& handler) { Unsubscribe(handler); }

    void OnTransformChildrenChanged() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
