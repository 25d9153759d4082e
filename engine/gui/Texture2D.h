#pragma once

#include "engine/core/Object.h"

namespace engine {

// A picture the GUI and the video player hand to the renderer. Only its size is known here; pixels belong to the
// rendering backend.
class Texture2D : public Object {
public:
    Texture2D() = default;
    Texture2D(int width_, int height_) : width(width_), height(height_) {}

    int width = 0;
    int height = 0;
};

}  // namespace engine
