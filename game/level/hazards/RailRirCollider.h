#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// The sleepwalker has stepped onto the rails far enough for the train to come.
class RailsEnteredEventArgs {
public:
    explicit RailsEnteredEventArgs(engine::Collider* collider) : Collider(collider) {}
    engine::Collider* Collider;
};

// The rails' trigger. Touching the rails wakes the sleepwalker, who turns to look along them; a short step
// further in he stands still and the train is sent (once per level).
class RailRirCollider : public Script {
public:
    // Within this squared distance of where he touched the rails nothing more happens (about 0.447 units).
    static constexpr float ENTER_SQUARE_DISTANCE = 0.2f;

    engine::EventHandler<RailsEnteredEventArgs> RailsEntered;
    static inline engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    engine::Vector3 enterPosition;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<EntityMovement> sleepwalker;
    bool triggered = false;

    // The signed angle in degrees from a to b, both taken as (x, z); positive when b lies to the left of a seen
    // from above.
    static float SignedAngle(const engine::Vector3& a, const engine::Vector3& b);

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

private:
    EntityMovement* Sleepwalker();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
