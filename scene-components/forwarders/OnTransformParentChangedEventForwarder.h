#pragma once

#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Transform.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises TransformParentChanged when the object's parent (or one further up) changes; the first argument is the
// object's transform.
class OnTransformParentChangedEventForwarder : public EventForwarder<engine::Transform*>,
                                               public engine::ITransformHierarchyHandler {
public:
    void AddTransformParentChanged(const Handler& handler) { Subscribe(handler); }
    void RemoveTransformParentChanged(const Handler& handler) { Unsubscribe(handler); }

    void OnTransformParentChanged() override { Raise(GetTransform()); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
