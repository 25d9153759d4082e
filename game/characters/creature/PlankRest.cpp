/*
 * Freezes a plank once it has come to rest, and registers the script type.
 */
#include "game/characters/creature/PlankRest.h"

#include "engine/registry/TypeBuilder.h"

void PlankRest::FixedUpdate() {
    engine::Rigidbody* body = Rigidbody();
    // The kinematic test makes later steps do nothing after the switch.
    if (body && !body->IsKinematic() && body->IsSleeping()) body->SetIsKinematic(true);
}

void PlankRest::RegisterType(engine::TypeRegistry& registry) { registry.Register<PlankRest, Script>("PlankRest"); }
