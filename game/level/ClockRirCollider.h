#pragma once

#include "engine/core/Event.h"
#include "game/characters/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

// An alarm clock's contact trigger. For now only the wake-up request it raises.
class ClockRirCollider : public Script {
public:
    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
};
