// Feeds arbitrary bytes to the video reader: the container's head (what a clip asset is made from) and every
// picture decoded to the end (what the asset check does), each refused with a reason when it does not read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/FfmpegVideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    engine::VideoInfo info;
    std::string error;
    if (!engine::FfmpegVideoDecoder::Probe(bytes, info, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!(info.length > 0.0) || info.width <= 0 || info.height <= 0) __builtin_trap();
    error.clear();
    if (!engine::FfmpegVideoDecoder::Verify(bytes, error) && error.empty()) __builtin_trap();
    return 0;
}
