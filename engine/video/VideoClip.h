#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// A video as an asset: its name (Object::name), length and picture format. Loaded as a data record from the
// resources folder ("type: VideoClip" with the fields below) or made by code.
class VideoClip : public Object {
public:
    double length = 0.0;     // seconds
    double frameRate = 30.0;  // frames per second
    int width = 0;
    int height = 0;

    // Whole frames in the clip; 0 for a clip without a usable length or frame rate.
    uint64_t FrameCount() const;
};

}  // namespace engine
