/*
 * Turns a plank's body kinematic at the first physics step that finds it asleep.
 */
#include "game/characters/PlankRest.h"

void PlankRest::FixedUpdate() {
    engine::Rigidbody* body = Rigidbody();
    if (body && !body->IsKinematic() && body->IsSleeping()) body->SetIsKinematic(true);
}
