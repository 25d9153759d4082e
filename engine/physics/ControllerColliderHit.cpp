#include "engine/physics/ControllerColliderHit.h"

#include "engine/core/HandlerDispatch.h"

namespace engine {

void ControllerColliderHit::Send() const {
    if (!controller) return;
    const ControllerColliderHit copy = *this;  // a handler may change what this record points at
    SendToHandlers<IControllerColliderHitHandler>(
        controller->GetGameObject(), [&](IControllerColliderHitHandler& h) { h.OnControllerColliderHit(copy); });
}

}  // namespace engine
