/*
 * Turns the object about its own axis, independent of frame rate.
 */
#include "game/level/LocalAxisRotater.h"

#include "engine/core/Time.h"

void LocalAxisRotater::Update() {
    Transform()->Rotate(axis, speed * engine::Time::DeltaTime(), engine::Space::Self);
}
