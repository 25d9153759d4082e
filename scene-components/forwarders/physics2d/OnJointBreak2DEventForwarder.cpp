/*
 * Relays a broken 2D joint to subscribers as a pointer, unlike the 3D joint forwarder, whose event
 * carries only the breaking force.
 */
#include "scene-components/forwarders/physics2d/OnJointBreak2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnJointBreak2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnJointBreak2DEventForwarder, EventForwarderBase>("OnJointBreak2DEventForwarder");
}

void OnJointBreak2DEventForwarder::OnJointBreak2D(engine::Joint2D* joint) { Raise(GetGameObject(), joint); }

}  // namespace CorvaneCore::Utility
