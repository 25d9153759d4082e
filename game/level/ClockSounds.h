#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/common/Script.h"

// An alarm clock's sounds. For now only the collision sound when it turns at a solid object.
class ClockSounds : public Script {
public:
    std::vector<engine::Ref<engine::AudioClip>> collisionSounds;

    void PlayRandomCollision();
};
