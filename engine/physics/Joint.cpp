/*
 * Breaks a joint by calling the handlers on its object first and requesting its destruction
 * afterwards, so the joint is still there when the calls start.
 */
#include "engine/physics/Joint.h"

#include "engine/core/HandlerDispatch.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void Joint::Break(float force) {
    if (IsDestroyRequested()) return;
    // A handler may destroy this joint, so after the calls only `self` is consulted.
    Ref<Joint> self(this);
    SendToHandlers<IJointBreakHandler>(GetGameObject(), [&](IJointBreakHandler& h) { h.OnJointBreak(force); });
    if (self && !self->IsDestroyRequested()) Object::Destroy(self.Get());
}

void Joint::RegisterType(TypeRegistry& registry) {
    registry.Register<Joint, Component>("Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("breakForce", &Joint::breakForce)
        .Field("breakTorque", &Joint::breakTorque);
}

}  // namespace engine
