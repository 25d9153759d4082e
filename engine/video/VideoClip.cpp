#include "engine/video/VideoClip.h"

#include "engine/registry/TypeBuilder.h"

#include <cmath>

namespace engine {

uint64_t VideoClip::FrameCount() const {
    if (!std::isfinite(length) || !std::isfinite(frameRate) || length <= 0.0 || frameRate <= 0.0) return 0;
    // A tiny tolerance so 5 s at 30 fps is 150 frames despite rounding in the product.
    return static_cast<uint64_t>(std::floor(length * frameRate + 1e-6));
}

void VideoClip::RegisterType(TypeRegistry& registry) {
    registry.Register<VideoClip, Object>("VideoClip")
        .Field("length", &VideoClip::length)
        .Field("frameRate", &VideoClip::frameRate)
        .Field("width", &VideoClip::width)
        .Field("height", &VideoClip::height);
}

}  // namespace engine
