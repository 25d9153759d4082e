#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A clip file that does not decode still gives a clip, a silent one, so a scene that names it loads; the fault is
// logged once, when the file is first loaded.
std::unique_ptr<Object> LoadClipResource(const std::filesystem::path& file) {
    auto clip = std::make_unique<AudioClip>();
    LoadAudioClipFile(file, *clip);
    return clip;
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
    for (const char* extension : {".ogg", ".wav"})
        Resources::RegisterFileLoader(extension, typeid(AudioClip), LoadClipResource);
    registry.Register<AudioClip, Object>("AudioClip")
        .Field("length", &AudioClip::length)
        .Field("frequency", &AudioClip::frequency)
        .Field("channels", &AudioClip::channels);
    registry.Register<AudioListener, Behaviour>("AudioListener");
    registry.Register<AudioSource, Behaviour>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
