#pragma once

#include "engine/core/Event.h"
#include "game/characters/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

// A train on the rails. For now only the request it raises when it hits the sleepwalker.
class Train : public Script {
public:
    static inline engine::EventHandler<PlayRirAnimationEventArgs> PlaySleepwalkerAnimation;
};
