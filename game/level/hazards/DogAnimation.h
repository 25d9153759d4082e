#pragma once

#include "engine/animation/Animation.h"
#include "game/common/Script.h"
#include "game/level/hazards/PlayDogAnimationEventArgs.h"

namespace engine {
class TypeRegistry;
}

class DogRirCollider;

// Plays a dog's clips as the level goes on: idle before play, running from the short pause on, barking when it
// has caught the sleepwalker.
class DogAnimation : public Script {
public:
    static constexpr const char* MODEL_PATH = "Model/Controller/Dog-animated";

    float runSpeedFactor = 1.0f;
    float fadeLengthIdle = 0.1f;
    float fadeLengthBarking = 0.1f;
    float fadeLengthRunning = 0.1f;
    engine::Ref<engine::Animation> cachedDogAni;

    void AnimationEventHandler(engine::Object* sender, const PlayDogAnimationEventArgs& request);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<DogRirCollider> trigger;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
