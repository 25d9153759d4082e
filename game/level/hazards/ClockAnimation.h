#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "game/common/Script.h"
#include "game/level/hazards/PlayClockAnimationEventArgs.h"

namespace engine {
class TypeRegistry;
}

class ClockRirCollider;

// Plays an alarm clock's clips as the level goes on: standing before play, rolling from the short pause on, the
// alarm once the level is lost, and its fall off the floor.
class ClockAnimation : public Script {
public:
    float fadeLengthIdle = 0.5f;
    float fadeLengthAlarm = 0.1f;
    float fadeLengthRunning = 1.0f;
    engine::Ref<engine::Animation> clockAnimation;
    engine::AnimationState* runState = nullptr;
    engine::AnimationState* alarmState = nullptr;

    void AnimationEventHandler(engine::Object* sender, const PlayClockAnimationEventArgs& request);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<ClockRirCollider> trigger;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
