#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/registry/SubtypeSlot.h"
#include "engine/sequencer/PlayableAsset.h"

namespace engine {

class GameObject;
class Playable;
class PlayableGraph;
class TypeRegistry;

// A clip on a track: where it lies on the sequence's time line and what it plays.
struct TimelineClip {
    std::string displayName;
    double start = 0.0;
    double duration = 1.0;
    SubtypeSlot<PlayableAsset> asset;

    double End() const { return start + duration; }
    PlayableAsset* Asset() const { return asset.Get(); }

    static void RegisterType(TypeRegistry& registry);
};

// A row of clips of one sequence, bound by the director to an object. CreateTrackMixer makes the playable the
// clips' playables feed into (`inputCount` of them, one per clip in order); the base makes an empty one. A track
// type that needs its binding asks the owner's director for it there.
class TrackAsset : public Object {
public:
    std::vector<TimelineClip> clips;
    bool muted = false;

    ~TrackAsset() override = default;

    virtual Playable* CreateTrackMixer(PlayableGraph& graph, GameObject* owner, int inputCount);

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
