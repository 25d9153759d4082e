#pragma once

#include "engine/core/Object.h"

namespace engine {

// A sound as an asset: its name (Object::name), length and sample format. Loaded as a data record from the
// resources folder ("type: AudioClip" with the fields below) or made by code. The samples belong to the audio
// backend.
class AudioClip : public Object {
public:
    float length = 0.0f;     // seconds
    int frequency = 44100;   // samples per second
    int channels = 1;
};

}  // namespace engine
