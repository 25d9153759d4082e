/*
 * Moves an object to the checkpoint's position, leaving its rotation alone; a null object is
 * ignored.
 */
#include "game/characters/SleepwalkerCheckpoint.h"

#include "game/characters/MarkerVisibility.h"

void SleepwalkerCheckpoint::SetInvisible() { HideRenderers(GameObject()); }

void SleepwalkerCheckpoint::SetToPosition(engine::GameObject* object) {
    if (object) object->GetTransform()->SetPosition(Transform()->Position());
}
