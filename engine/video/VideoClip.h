#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// A video as an asset: its name (Object::name), length and picture format, and (when it was loaded from a video
// file under the resources folder, ".webm", ".mkv" or ".mp4") the file's bytes, which a decoder reads. A data record
// ("type: VideoClip" with the fields below) has no pictures: players run it for its length.
class VideoClip : public Object {
public:
    double length = 0.0;      // seconds
    double frameRate = 30.0;  // frames per second
    int width = 0;
    int height = 0;

    // Whole frames in the clip; 0 for a clip without a usable length or frame rate.
    uint64_t FrameCount() const;

    const std::shared_ptr<const std::vector<uint8_t>>& EncodedBytes() const { return encoded_; }
    void SetEncodedBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) { encoded_ = std::move(bytes); }

private:
    std::shared_ptr<const std::vector<uint8_t>> encoded_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
