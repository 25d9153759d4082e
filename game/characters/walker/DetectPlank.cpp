/*
 * Passes trigger contacts with planks on to the walker's wall flag.
 */
#include "game/characters/walker/DetectPlank.h"

#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/EntityMovement.h"

void DetectPlank::UpdateRotation(const engine::Vector3& direction) {
    engine::Transform* t = Transform();
    // A zero direction gives no heading to look along.
    if (t && direction.SqrMagnitude() > 0.0f) t->LookAt(t->Position() + direction, engine::Vector3::Up());
}

void DetectPlank::Touch(engine::Collider* other, bool affected) {
    if (!movement || !other || other->GetGameObject()->tag != "IgnoreWalls") return;
    // Sets the flag alone: unlike SetAffectedByInvisibleWalls, it leaves the ground collider's
    // layer unchanged.
    movement->affectedByInvisibleWalls = affected && movement->WallsCountOutsidePlanks();
}

void DetectPlank::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DetectPlank, Script>("DetectPlank");
}
