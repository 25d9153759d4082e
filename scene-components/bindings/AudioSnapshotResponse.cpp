/*
 * Turns a mixer reference and a snapshot name from scene data into a move made by the audio
 * manager. Respond looks the name up on each call, so a changed field takes effect at the next
 * one.
 */
#include "scene-components/bindings/AudioSnapshotResponse.h"

#include "core/reflection/InvokableMethodAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/AudioMixerSnapshot.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/audio/AudioManager.h"

namespace CorvaneCore::Utility {

void AudioSnapshotResponse::Respond() {
    engine::AudioMixerSnapshot* target = audioMixer ? audioMixer->FindSnapshot(snapshot) : nullptr;
    if (!target) {
        engine::Logger::Error("AudioSnapshotResponse on '" + GetGameObject()->name + "': " +
                              (audioMixer ? "mixer '" + audioMixer->name + "' has no snapshot '" + snapshot + "'"
                                          : std::string("no mixer")));
        return;
    }
    // Finding the snapshot is not enough for a move: the manager logs an error if it does not
    // control the mixer, and a controlled mixer ignores a snapshot outside its tracked list.
    LegacyManagers::AudioManager::TransitionTo(target, timeToReach);
}

void AudioSnapshotResponse::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioSnapshotResponse, engine::Behaviour>("AudioSnapshotResponse")
        .Field("audioMixer", &AudioSnapshotResponse::audioMixer)
        .Field("snapshot", &AudioSnapshotResponse::snapshot)
        .Field("timeToReach", &AudioSnapshotResponse::timeToReach)
        .Method("Respond", &AudioSnapshotResponse::Respond)
        .Attribute(InvokableMethodAttribute::KIND, "Respond", "Moves the mixer to the snapshot");
}

}  // namespace CorvaneCore::Utility
