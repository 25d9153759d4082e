#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A clip file that does not decode still gives a clip, a silent one, so a scene that names it loads; the fault is
// logged once, when the file is first loaded (the clip is cached like any resource).
Object* LoadClipResource(const ResourceFile& file, std::vector<std::string>&) {
    auto clip = std::make_unique<AudioClip>();
    const size_t slash = file.path.rfind('/');
    clip->name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    std::string error;
    if (!DecodeAudioClip(file.bytes, *clip, error))
        Logger::Error("Audio clip " + file.file + ": " + error + "; it stays silent.");
    AudioClip* raw = clip.get();
    Runtime::Get().Own(std::move(clip));
    return raw;
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
    Resources::RegisterLoader({"audio", {".ogg", ".wav"}, typeid(AudioClip), LoadClipResource});
    AudioClip::RegisterType(registry);
    AudioListener::RegisterType(registry);
    AudioSource::RegisterType(registry);
}

}  // namespace engine
