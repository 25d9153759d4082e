/*
 * Passes 2D contacts and triggers to the handlers on the receiving collider's object, choosing the
 * callback by phase. A missing or disabled receiver ends the call before anything is sent. Only
 * the receiving side is told, so a caller that wants both sides to hear raises the event twice.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/HandlerDispatch.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IPhysics2DHandler.h"

namespace engine {

void Physics2D::RaiseCollision(ContactPhase phase, Collider2D* self, const Collision2D& collision) {
    if (!self || !self->enabled) return;
    SendToHandlers<IPhysics2DHandler>(self->GetGameObject(), [&](IPhysics2DHandler& h) {
        switch (phase) {
            case ContactPhase::Enter: h.OnCollisionEnter2D(collision); break;
            case ContactPhase::Stay: h.OnCollisionStay2D(collision); break;
            case ContactPhase::Exit: h.OnCollisionExit2D(collision); break;
        }
    });
}

void Physics2D::RaiseTrigger(ContactPhase phase, Collider2D* self, Collider2D* other) {
    if (!self || !self->enabled) return;
    // Each handler gets its pointer from this reference at its own turn, not from the raw
    // argument.
    Ref<Collider2D> otherRef(other);
    SendToHandlers<IPhysics2DHandler>(self->GetGameObject(), [&](IPhysics2DHandler& h) {
        switch (phase) {
            case ContactPhase::Enter: h.OnTriggerEnter2D(otherRef.Get()); break;
            case ContactPhase::Stay: h.OnTriggerStay2D(otherRef.Get()); break;
            case ContactPhase::Exit: h.OnTriggerExit2D(otherRef.Get()); break;
        }
    });
}

}  // namespace engine
