/*
 * Turns the engine's children-changed callback into an event that carries the object's transform,
 * not its GameObject.
 */
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTransformChildrenChangedEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    // The two adjacent literals join into one name, "OnTransformChildrenChangedEventForwarder",
    // with no space between.
    registry.Register<OnTransformChildrenChangedEventForwarder, EventForwarderBase>("OnTransformChildrenChangedEventFor"
                                                                                    "warder");
}

void OnTransformChildrenChangedEventForwarder::OnTransformChildrenChanged() { Raise(GetTransform()); }

}  // namespace CorvaneCore::Utility
