#pragma once

#include "engine/sequencer/TrackAsset.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Timeline {

// A sequencer track of InvokeMethodClips, bound by its director to a scene component: each clip calls a method
// that component publishes (InvokableMethodAttribute) when the play head enters it. A track without a binding
// still builds; its clips fail with "Target is not set" when they start, each logged on its own.
class InvokeMethodTrack : public engine::TrackAsset {
public:
    // Hands the director's binding for this track (when it is a component) to every clip, then makes the mixer.
    engine::Playable* CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject* owner,
                                       int inputCount) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Timeline
