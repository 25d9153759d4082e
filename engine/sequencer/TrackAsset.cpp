/*
 * Supplies the default track mixer and registers the fields of tracks and their clips. Registering
 * a track type also registers the clip record its list holds, so callers need no separate step.
 */
#include "engine/sequencer/TrackAsset.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/sequencer/Playable.h"

namespace engine {

// The owner is unused here; overrides receive it to reach their binding.
Playable* TrackAsset::CreateTrackMixer(PlayableGraph& graph, GameObject*, int inputCount) {
    return graph.CreatePlayable(inputCount);
}

void TimelineClip::RegisterType(TypeRegistry& registry) {
    registry.Register<TimelineClip>("TimelineClip")
        .Field("displayName", &TimelineClip::displayName)
        .Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("asset", &TimelineClip::asset);
}

void TrackAsset::RegisterType(TypeRegistry& registry) {
    TimelineClip::RegisterType(registry);
    registry.Register<TrackAsset, Object>("TrackAsset")
        .Field("name", &TrackAsset::name)
        .Field("clips", &TrackAsset::clips)
        .Field("muted", &TrackAsset::muted);
}

}  // namespace engine
