#include "engine/video/VideoDecoder.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/video/NullVideoDecoder.h"

namespace engine {

void VideoDecoder::SetFactory(std::function<std::unique_ptr<VideoDecoder>()> factory) {
    // Clearing needs no runtime: without one there is nothing to clear.
    if (!factory) {
        if (Runtime::Exists()) Runtime::Get().Backends().Reset<VideoDecoderFactory>();
        return;
    }
    Runtime::Get().Backends().Set(std::make_unique<VideoDecoderFactory>(VideoDecoderFactory{std::move(factory)}));
}

std::unique_ptr<VideoDecoder> VideoDecoder::Create() {
    if (Runtime::Exists())
        if (auto* factory = Runtime::Get().Backends().Find<VideoDecoderFactory>())
            if (auto decoder = factory->create()) return decoder;
    return std::make_unique<NullVideoDecoder>();
}

}  // namespace engine
