#pragma once

#include "engine/physics/Collider.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"

// What the contact hazards share: whether the sleepwalker can be woken by a touch right now, and whether a
// collider belongs to him.
class HazardContact {
public:
    // Walking, being blown, jumping or landing: a touch wakes him. Spawning, idling, falling, already awake or
    // waiting for a train: it does not.
    static bool SleepwalkerExposed();
    // The collider's top-level object is the sleepwalker.
    static bool IsSleepwalkerRoot(const engine::Collider* other);
};
