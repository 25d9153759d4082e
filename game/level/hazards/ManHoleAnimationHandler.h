#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// An open manhole: the sleepwalker stepping in loses the level, and once he has dropped through it is over; the
// hole's mouth then chews, with its sound, until the level ends. A plank laid over the hole switches it off.
class ManHoleAnimationHandler : public Script {
public:
    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
    bool playAnimation = false;
    engine::Ref<engine::Animation> mouthAnimation;

    // A plank covers the hole: every box collider of the manhole and below it is switched off, so nothing falls
    // in or is caught by it.
    void SwitchOff();
    // The plank is lifted again: the colliders are switched back on.
    void SwitchOn();
    bool IsSwitchedOn() const { return switchedOn; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SetCollidersEnabled(bool enabled);
    bool switchedOn = true;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
