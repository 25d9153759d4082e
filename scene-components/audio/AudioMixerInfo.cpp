/*
 * Fills and registers the stored description of the controlled mixers. Add builds an entry in
 * place from live snapshot objects, and the entry's constructor keeps just their names, so the
 * snapshots are held as text, while the mixer itself stays a reference.
 */
#include "scene-components/audio/AudioMixerInfo.h"

#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/AudioMixerSnapshot.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Identifiable {

AudioMixerInfo::AudioMixerInfo(engine::AudioMixer* mixer, const std::vector<engine::AudioMixerSnapshot*>& snapshotList,
                               int defaultIndex, std::vector<std::string> parameterNames)
    : audioMixer(mixer), defaultSnapshotIndex(defaultIndex), parameters(std::move(parameterNames)) {
    // A null snapshot still takes a slot, so positions stay in step with defaultSnapshotIndex: in
    // a list of three whose second is null, index 2 still names the third.
    for (const engine::AudioMixerSnapshot* snapshot : snapshotList) snapshots.push_back(snapshot ? snapshot->name : "");
}

void AudioMixerInfo::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioMixerInfo>("AudioMixerInfo")
        .Field("audioMixer", &AudioMixerInfo::audioMixer)
        .Field("snapshots", &AudioMixerInfo::snapshots)
        .Field("defaultSnapshotIndex", &AudioMixerInfo::defaultSnapshotIndex)
        .Field("parameters", &AudioMixerInfo::parameters);
}

void AudioMixerInfoCollection::Add(engine::AudioMixer* mixer, const std::vector<engine::AudioMixerSnapshot*>& snapshots,
                                   int defaultSnapshotIndex, std::vector<std::string> parameters) {
    audioMixers.emplace_back(mixer, snapshots, defaultSnapshotIndex, std::move(parameters));
}

void AudioMixerInfoCollection::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioMixerInfoCollection, engine::Object>("AudioMixerInfoCollection")
        .Field("audioMixers", &AudioMixerInfoCollection::audioMixers);
}

}  // namespace CorvaneCore::Identifiable
