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

// Raises TransformParentChanged when the object's parent (or one further up) changes; the first argument is the
// object's transform.
class OnTransformParentChangedEventForwarder : public EventForwarder<engine::Transform*>,
                                               public engine::ITransformHierarchyHandler {
public:
    void AddTransformParentChanged(const Handler& handler) { Subscribe(handler); }
    void RemoveTransformParentChanged(const Handler& handler) { Unsubscribe(handler); }

    void OnTransformParentChanged() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
