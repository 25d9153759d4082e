#include "engine/video/VideoTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes(TypeRegistry& registry) {
    registry.Enum<VideoSource>("VideoSource", {{"VideoClip", 0}, {"Url", 1}});
    registry.Enum<VideoTimeReference>("VideoTimeReference", {{"RealTime", 0}, {"GameTime", 1}});
    registry.Enum<VideoAudioOutputMode>("VideoAudioOutputMode", {{"None", 0}, {"Direct", 1}});
    registry.Register<VideoClip, Object>("VideoClip")
        .Field("length", &VideoClip::length)
        .Field("frameRate", &VideoClip::frameRate)
        .Field("width", &VideoClip::width)
        .Field("height", &VideoClip::height);
    registry.Register<VideoPlayer, Behaviour>("VideoPlayer")
        .Field("clip", &VideoPlayer::clip)
        .Field("url", &VideoPlayer::url)
        .Field("source", &VideoPlayer::source)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("timeReference", &VideoPlayer::timeReference)
        .Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents)
        .Field("waitForFirstFrame", &VideoPlayer::waitForFirstFrame)
        .Field("skipOnDrop", &VideoPlayer::skipOnDrop)
        .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace engine
