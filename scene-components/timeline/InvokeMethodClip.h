#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/registry/SubtypeSlot.h"
#include "engine/sequencer/PlayableAsset.h"
#include "scene-components/timeline/InvokeMethodBehaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Timeline {

// A clip of an InvokeMethodTrack. Its playable runs its own copy of `template` (which holds the published name,
// "template" in data), pointed at the component the track handed over in TargetBehaviour. It can do nothing but
// play from its start: no blending, looping, extrapolation, speed or clip-in.
class InvokeMethodClip : public engine::PlayableAsset {
public:
    InvokeMethodClip();

    engine::SubtypeSlot<InvokeMethodBehaviour> templateBehaviour;
    // Set by the track each time a director builds the sequence (none when the track is not bound).
    engine::Ref<engine::Component> TargetBehaviour;

    engine::Playable* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
    engine::ClipCaps Caps() const override { return engine::ClipCaps::None; }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Timeline
