/*
 * Turns the engine's OnAnimatorMove callback into the forwarder's event; the callback brings no
 * arguments, so handlers get just the forwarder's object.
 */
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnAnimatorMoveEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnAnimatorMoveEventForwarder, EventForwarderBase>("OnAnimatorMoveEventForwarder");
}

void OnAnimatorMoveEventForwarder::OnAnimatorMove() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
