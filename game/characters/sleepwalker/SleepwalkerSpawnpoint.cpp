/*
 * Keeps the spawn marker in force in a static reference, which Awake sets, so callers can use
 * Instance from Start on. Placing an object rounds the marker's position to a whole grid cell and
 * copies its rotation.
 */
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Grid.h"
#include "game/common/MarkerVisibility.h"

engine::Ref<SleepwalkerSpawnpoint> SleepwalkerSpawnpoint::instance;

void SleepwalkerSpawnpoint::SetInvisible() { HideRenderers(GameObject()); }

void SleepwalkerSpawnpoint::SetToPosition(engine::GameObject* object) {
    if (!object) return;
    engine::Transform* target = object->GetTransform();
    const engine::Vector3 cell = Grid::GetNearestWholeGridPosition(Transform()->Position());
    // An object with a rigidbody is placed through the body, one without through its transform.
    if (engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(cell);
        body->SetRotation(Transform()->Rotation());
    } else {
        target->SetPositionAndRotation(cell, Transform()->Rotation());
    }
}

void SleepwalkerSpawnpoint::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepwalkerSpawnpoint, Script>("SleepwalkerSpawnpoint");
}
