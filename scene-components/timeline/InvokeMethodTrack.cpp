/*
 * Passes the component bound to this track on to its clips while the sequence is being built, then
 * creates the mixer. Each clip reads the component in its CreatePlayable, so a playable created
 * before this step would get the earlier binding.
 */
#include "scene-components/timeline/InvokeMethodTrack.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/sequencer/Playable.h"
#include "engine/sequencer/PlayableDirector.h"
#include "scene-components/timeline/InvokeMethodClip.h"
#include "scene-components/timeline/InvokeMethodMixerBehaviour.h"

namespace CorvaneCore::Timeline {

engine::Playable* InvokeMethodTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject* owner,
                                                      int inputCount) {
    auto* director = owner ? owner->GetComponent<engine::PlayableDirector>() : nullptr;
    engine::Object* binding = director ? director->GetGenericBinding(this) : nullptr;
    // Null for a missing owner, director or binding, and for a bound object that is no component.
    // The null is handed out too, which clears a component left from an earlier build.
    auto* component = dynamic_cast<engine::Component*>(binding);
    for (engine::TimelineClip& clip : clips)
        if (auto* asset = dynamic_cast<InvokeMethodClip*>(clip.Asset())) asset->TargetBehaviour = component;
    return graph.CreateScriptPlayable<InvokeMethodMixerBehaviour>(nullptr, inputCount);
}

void InvokeMethodTrack::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvokeMethodTrack, engine::TrackAsset>("InvokeMethodTrack");
}

}  // namespace CorvaneCore::Timeline
