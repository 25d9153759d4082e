/*
 * Keeps the decoder factory in the current runtime's backends and makes decoders from it, with
 * NullVideoDecoder as the fallback.
 */
#include "engine/video/VideoDecoder.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/video/NullVideoDecoder.h"

namespace engine {

void VideoDecoder::SetFactory(std::function<std::unique_ptr<VideoDecoder>()> factory) {
    auto& backends = Runtime::Get().Backends();
    if (factory)
        backends.Set(std::make_unique<VideoDecoderFactory>(VideoDecoderFactory{std::move(factory)}));
    else
        backends.Reset<VideoDecoderFactory>();
}

std::unique_ptr<VideoDecoder> VideoDecoder::Create() {
    // No runtime, no factory installed and a factory that returns null all end in the fallback, so
    // callers get a decoder without a null check.
    if (Runtime::Exists())
        if (auto* factory = Runtime::Get().Backends().Find<VideoDecoderFactory>())
            if (auto decoder = factory->create()) return decoder;
    return std::make_unique<NullVideoDecoder>();
}

}  // namespace engine
