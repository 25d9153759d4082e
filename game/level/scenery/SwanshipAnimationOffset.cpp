/*
 * Records the object's position at start and then places it at that position plus an offset in
 * every update, overwriting moves made by other code in between.
 */
#include "game/level/scenery/SwanshipAnimationOffset.h"

#include "engine/registry/TypeBuilder.h"

void SwanshipAnimationOffset::Awake() { transform = GetTransform(); }

void SwanshipAnimationOffset::Start() {
    if (transform) startPosition = transform->Position();
}

void SwanshipAnimationOffset::Update() {
    // Added to the stored start and not to the current position, so the offset does not pile up.
    if (transform) transform->SetPosition(startPosition + offset);
}

void SwanshipAnimationOffset::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SwanshipAnimationOffset, Behaviour>("SwanshipAnimationOffset")
        .Field("offset", &SwanshipAnimationOffset::offset);
}
