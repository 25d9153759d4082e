/*
 * Keeps the master volume and global pause in one function-local static, and the enabled listeners
 * in a separate list ordered by when they were enabled. OnEnable adds a listener once, OnDisable
 * and the destructor take it off, and Active returns the front of the list. A listener that is
 * disabled and enabled again therefore goes to the back.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {
namespace {
struct ListenerSettings {
    float volume = 1.0f;
    bool paused = false;
};
ListenerSettings& ListenerConfig() {
    static ListenerSettings settings;
    // Being static, this registers Reset once, when the settings are first used.
    [[maybe_unused]] static const bool reset = ProcessState::Register(&AudioListener::Reset);
    return settings;
}
// Never destroyed: listeners still alive when the process ends (a runtime torn down by its own static) take
// themselves off it after every function's statics are gone.
std::vector<AudioListener*>& EnabledListeners() {
    static auto* listeners = new std::vector<AudioListener*>();
    return *listeners;
}
}  // namespace

float AudioListener::Volume() { return ListenerConfig().volume; }

void AudioListener::SetVolume(float volume) {
    // Clamping would let a non-number through, since its comparisons are all false.
    if (std::isnan(volume)) {
        Logger::Warning("AudioListener: volume is not a number; kept at " + std::to_string(ListenerConfig().volume));
        return;
    }
    ListenerConfig().volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Pause() { return ListenerConfig().paused; }

void AudioListener::SetPause(bool paused) { ListenerConfig().paused = paused; }

AudioListener* AudioListener::Active() { return EnabledListeners().empty() ? nullptr : EnabledListeners().front(); }

AudioListener::~AudioListener() { std::erase(EnabledListeners(), this); }

void AudioListener::OnEnable() {
    if (std::find(EnabledListeners().begin(), EnabledListeners().end(), this) == EnabledListeners().end())
        EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() { std::erase(EnabledListeners(), this); }

// Just the volume and pause go back to their defaults; the list of enabled listeners stays as it
// is.
void AudioListener::Reset() { ListenerConfig() = ListenerSettings{}; }

void AudioListener::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioListener, Behaviour>("AudioListener");
}

}  // namespace engine
