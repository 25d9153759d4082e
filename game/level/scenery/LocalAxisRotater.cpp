/*
 * Turns its object a little each frame, scaled by the frame's length: at the default speed a frame
 * of 0.02 seconds turns it 1.2 degrees.
 */
#include "game/level/scenery/LocalAxisRotater.h"

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

void LocalAxisRotater::Update() { Transform()->Rotate(axis, speed * engine::Time::DeltaTime(), engine::Space::Self); }

void LocalAxisRotater::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LocalAxisRotater, Script>("LocalAxisRotater")
        .Field("axis", &LocalAxisRotater::axis)
        .Field("speed", &LocalAxisRotater::speed);
}
