#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class AudioMixer;
class AudioMixerSnapshot;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// One mixer the audio manager controls: the mixer, the snapshots it tracks (by name in data:
// `snapshots: [Calm, Tense]`), the snapshot it starts at, and the exposed parameters it records.
struct AudioMixerInfo {
    engine::Ref<engine::AudioMixer> audioMixer;
    std::vector<std::string> snapshots;
    int defaultSnapshotIndex = -1;
    std::vector<std::string> parameters;

    AudioMixerInfo() = default;
    AudioMixerInfo(engine::AudioMixer* mixer, const std::vector<engine::AudioMixerSnapshot*>& snapshotList,
                   int defaultIndex, std::vector<std::string> parameterNames);

    static void RegisterType(engine::TypeRegistry& registry);
};

// The list of controlled mixers, kept as the resource "AudioManager/AudioMixers":
//
//   type: AudioMixerInfoCollection
//   audioMixers:
//     - {audioMixer: {resource: Audio/GameMixer}, snapshots: [Calm, Muffled], defaultSnapshotIndex: 0,
//        parameters: [MusicVolume]}
class AudioMixerInfoCollection : public engine::Object {
public:
    std::vector<AudioMixerInfo> audioMixers;

    void Clear() { audioMixers.clear(); }
    void Add(engine::AudioMixer* mixer, const std::vector<engine::AudioMixerSnapshot*>& snapshots,
             int defaultSnapshotIndex, std::vector<std::string> parameters);

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Identifiable
