/*
 * Sets ignoreListenerPause on the audio source beside it, once, on waking. An object without a
 * source is left alone, and a source added after that is not picked up.
 */
#include "launcher/Scripts/UI/IgnoreListenerPause.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

namespace Corvane::Launcher {

void IgnoreListenerPause::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<IgnoreListenerPause, engine::Behaviour>("IgnoreListenerPause")
        .Qualified("Corvane.Launcher.IgnoreListenerPause", "Corvane.Launcher");
}

void IgnoreListenerPause::Awake() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->ignoreListenerPause = true;
}

}  // namespace Corvane::Launcher
