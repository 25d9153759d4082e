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
    // New bytes drop what a decoder had opened of the old ones.
    void SetEncodedBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) {
        encoded_ = std::move(bytes);
        opened_.reset();
    }

    // What a decoder opened of the bytes when the clip was read (the container it probed for the values above),
    // kept for the clip's first player, so a clip played once is not opened twice. Taken once, by a player that
    // only holds the clip as const.
    struct OpenedSource {
        virtual ~OpenedSource() = default;
    };
    void KeepOpenedSource(std::unique_ptr<OpenedSource> source) { opened_ = std::move(source); }
    std::unique_ptr<OpenedSource> TakeOpenedSource() const { return std::move(opened_); }

private:
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    mutable std::unique_ptr<OpenedSource> opened_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
