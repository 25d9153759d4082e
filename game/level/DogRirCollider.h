#pragma once

#include "engine/core/Event.h"
#include "game/characters/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

// A dog's contact trigger. For now only the wake-up request it raises.
class DogRirCollider : public Script {
public:
    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
};
