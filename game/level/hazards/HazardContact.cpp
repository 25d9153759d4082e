/*
 * Judges a contact by the sleepwalker's current state and by the tag on the collider's root, so
 * colliders on his children count; null counts as not his.
 */
#include "game/level/hazards/HazardContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

bool HazardContact::SleepwalkerExposed() {
    using S = SleepwalkerState::State;
    switch (SleepwalkerState::CurrentState) {
        case S::Walking:
        case S::BeingBlown:
        case S::Jumping:
        case S::Landing: return true;
        default: return false;
    }
}

bool HazardContact::IsSleepwalkerRoot(const engine::Collider* other) {
    return other && other->GetTransform()->Root()->GetGameObject()->tag == "Sleepwalker";
}
