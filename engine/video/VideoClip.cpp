#include "engine/video/VideoClip.h"

#include <cmath>

namespace engine {

uint64_t VideoClip::FrameCount() const {
    if (!std::isfinite(length) || !std::isfinite(frameRate) || length <= 0.0 || frameRate <= 0.0) return 0;
    // A tiny tolerance so 5 s at 30 fps is 150 frames despite rounding in the product.
    return static_cast<uint64_t>(std::floor(length * frameRate + 1e-6));
}

}  // namespace engine
