/*
 * Ends a joint by telling its object's handlers first and destroying it afterwards, and registers
 * its type.
 */
#include "engine/physics2d/Joint2D.h"

#include "engine/core/HandlerDispatch.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void Joint2D::Break() {
    if (IsDestroyRequested()) return;
    Ref<Joint2D> self(this);
    SendToHandlers<IPhysics2DHandler>(GetGameObject(), [&](IPhysics2DHandler& h) { h.OnJointBreak2D(self.Get()); });
    // A handler may already have destroyed the joint, so the reference is tested again after the
    // callbacks.
    if (self && !self->IsDestroyRequested()) Object::Destroy(self.Get());
}

void Joint2D::RegisterType(TypeRegistry& registry) {
    registry.Register<Joint2D, Component>("Joint2D")
        .Field("breakForce", &Joint2D::breakForce)
        .Field("breakTorque", &Joint2D::breakTorque)
        .Method("Break", &Joint2D::Break);
}

}  // namespace engine
