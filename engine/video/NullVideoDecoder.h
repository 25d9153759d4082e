#pragma once

#include <string>

#include "engine/video/VideoDecoder.h"

namespace engine {

// The decoder of a build without video decoding: it shows no picture and plays no sound, but a source opens with
// its real length, so a player runs through it on its clock and reports its end.
//
// A clip opens with the clip's own values. An address opens only when it names a file under the streaming-assets
// folder (a path relative to it, an absolute path or a file:// address) that has a descriptor beside it,
// "<file>.yaml", holding `length` (seconds, required), `frameRate`, `width` and `height`. Every other address is
// unreachable in this build and fails.
class NullVideoDecoder : public VideoDecoder {
public:
    VideoOpenState Open(const VideoSourceRequest& request, VideoInfo& info, std::string& error) override;

    // The file an address names under the streaming-assets folder; false (with the reason) when it names none.
    static bool ResolveStreamingFile(const std::string& url, std::string& path, std::string& error);
    // Reads a descriptor's text; false (with the reason) when a value is missing or out of range.
    static bool ParseDescriptor(const std::string& text, VideoInfo& info, std::string& error);
};

}  // namespace engine
