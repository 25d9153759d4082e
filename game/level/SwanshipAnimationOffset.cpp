/*
 * Places the object at its starting position plus offset on each update, so the offset does not
 * accumulate.
 */
#include "game/level/SwanshipAnimationOffset.h"

void SwanshipAnimationOffset::Awake() { transform = GetTransform(); }

void SwanshipAnimationOffset::Start() {
    if (transform) startPosition = transform->Position();
}

void SwanshipAnimationOffset::Update() {
    if (transform) transform->SetPosition(startPosition + offset);
}
