/*
 * Hides the marker's renderers when it wakes and, on request, copies its position to an object.
 */
#include "game/characters/sleepwalker/SleepwalkerCheckpoint.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/MarkerVisibility.h"

void SleepwalkerCheckpoint::SetInvisible() { HideRenderers(GameObject()); }

void SleepwalkerCheckpoint::SetToPosition(engine::GameObject* object) {
    // A null object is ignored; the object's rotation stays as it was.
    if (object) object->GetTransform()->SetPosition(Transform()->Position());
}

void SleepwalkerCheckpoint::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepwalkerCheckpoint, Script>("SleepwalkerCheckpoint");
}
