#pragma once

#include "engine/core/Event.h"
#include "game/characters/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

// The whale train. For now only the request it raises when it hits the sleepwalker.
class TrainWhale : public Script {
public:
    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
};
