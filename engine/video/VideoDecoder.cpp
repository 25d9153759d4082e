#include "engine/video/VideoDecoder.h"

#include "engine/video/NullVideoDecoder.h"

namespace engine {
namespace {

std::function<std::unique_ptr<VideoDecoder>()>& Factory() {
    static std::function<std::unique_ptr<VideoDecoder>()> factory;
    return factory;
}

}  // namespace

void VideoDecoder::SetFactory(std::function<std::unique_ptr<VideoDecoder>()> factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<VideoDecoder> VideoDecoder::Create() {
    if (Factory()) {
        if (auto decoder = Factory()()) return decoder;
    }
    return std::make_unique<NullVideoDecoder>();
}

}  // namespace engine
