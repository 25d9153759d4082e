#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {
namespace {
float g_volume = 1.0f;
bool g_paused = false;
// Never destroyed: listeners still alive when the process ends (a runtime torn down by its own static) take
// themselves off it after every function's statics are gone.
std::vector<AudioListener*>& EnabledListeners() {
    static auto* listeners = new std::vector<AudioListener*>();
    return *listeners;
}
}  // namespace

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Logger::Warning("AudioListener: volume is not a number; kept at " + std::to_string(g_volume));
        return;
    }
    g_volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Pause() { return g_paused; }

void AudioListener::SetPause(bool paused) { g_paused = paused; }

AudioListener* AudioListener::Active() { return EnabledListeners().empty() ? nullptr : EnabledListeners().front(); }

AudioListener::~AudioListener() { std::erase(EnabledListeners(), this); }

void AudioListener::OnEnable() {
    if (std::find(EnabledListeners().begin(), EnabledListeners().end(), this) == EnabledListeners().end()) EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() { std::erase(EnabledListeners(), this); }

void AudioListener::Reset() {
    g_volume = 1.0f;
    g_paused = false;
}

void AudioListener::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioListener, Behaviour>("AudioListener");
}

}  // namespace engine
