#pragma once

#include "engine/audio/AudioSource.h"
#include "game/common/Script.h"

// Fades the level's sounds with what is on screen. For now only the volume call the sleepwalker's fall makes; no
// source is registered for fading yet, and for a source that is not registered the call changes nothing.
class SoundHandler2D : public Script {
public:
    static void SetAudioVolume(engine::AudioSource* source, float volume) {}
};
