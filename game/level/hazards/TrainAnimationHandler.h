/*
 * Connects a Train's animation event to the Animation of the whale model.
 */
#pragma once

#include "engine/animation/Animation.h"
#include "game/common/Script.h"
#include "game/level/hazards/Train.h"

namespace engine {
class TypeRegistry;
}

// Plays the whale's driving and resting clips as its train asks.
class TrainAnimationHandler : public Script {
public:
    // Blend times handed to CrossFade: at 0.66 against 0.1 the whale settles into rest more slowly
    // than it sets off.
    float fadeLengthWhaleIdle = 0.66f;
    float fadeLengthWhaleDrive = 0.1f;
    engine::Ref<engine::Animation> cachedTrainAni;

    void AnimationEventHandler(engine::Object* sender, const WhaleAnimationEventArgs& request);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Train> train;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
