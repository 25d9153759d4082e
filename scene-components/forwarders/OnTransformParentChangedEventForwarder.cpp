/*
 * Turns the engine's parent-changed callback into an event that carries the object's own
 * transform, not the new parent.
 */
#include "scene-components/forwarders/OnTransformParentChangedEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTransformParentChangedEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    // The adjacent literals join into the single name "OnTransformParentChangedEventForwarder".
    registry.Register<OnTransformParentChangedEventForwarder, EventForwarderBase>("OnTransformParentChangedEventForward"
                                                                                  "er");
}

void OnTransformParentChangedEventForwarder::OnTransformParentChanged() { Raise(GetTransform()); }

}  // namespace CorvaneCore::Utility
