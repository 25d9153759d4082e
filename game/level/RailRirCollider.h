#pragma once

#include "engine/core/Event.h"
#include "game/characters/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

// The rails' trigger. For now only the sleepwalker's animation requests it raises (TrainStopLeft, TrainStopRight).
class RailRirCollider : public Script {
public:
    static inline engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;
};
