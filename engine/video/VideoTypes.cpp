#include "engine/video/VideoTypes.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// A video file becomes a clip with the values its container states; one that cannot be read is an error with the
// file's name, as a broken scene file is. Where FFmpeg's libraries cannot be opened (said once in an error line)
// the clip is kept without its values, so the scenes that name it still load and their players report that the
// film cannot play, as a player of a broken file does.
Object* LoadVideoResource(const ResourceFile& file, std::vector<std::string>& errors) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(file.bytes);
    VideoInfo info;
    std::string error;
    std::unique_ptr<VideoClip::OpenedSource> opened;
    if (FfmpegVideoDecoder::Available() && !FfmpegVideoDecoder::Probe(bytes, info, error, &opened)) {
        errors.push_back(file.file + ":1: " + error);
        return nullptr;
    }
    auto clip = std::make_unique<VideoClip>();
    clip->name = file.name;
    clip->length = info.length;
    clip->frameRate = info.frameRate;
    clip->width = info.width;
    clip->height = info.height;
    clip->SetEncodedBytes(std::move(bytes));
    clip->KeepOpenedSource(std::move(opened));
    VideoClip* raw = clip.get();
    Runtime::Get().Own(std::move(clip));
    return raw;
}

}  // namespace

void RegisterVideoTypes(TypeRegistry& registry) {
    Resources::RegisterLoader({"video", {".webm", ".mkv", ".mp4"}, typeid(VideoClip), LoadVideoResource});
    VideoClip::RegisterType(registry);
    VideoPlayer::RegisterType(registry);
}

}  // namespace engine
