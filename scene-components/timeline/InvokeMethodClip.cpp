/*
 * Builds the playable for one clip from the clip's template and points it at the component the
 * track supplied.
 */
#include "scene-components/timeline/InvokeMethodClip.h"

#include <memory>

#include "engine/registry/TypeRegistry.h"
#include "engine/sequencer/Playable.h"

namespace CorvaneCore::Timeline {

InvokeMethodClip::InvokeMethodClip() { templateBehaviour.object = std::make_shared<InvokeMethodBehaviour>(); }

engine::Playable* InvokeMethodClip::CreatePlayable(engine::PlayableGraph& graph, engine::GameObject*) {
    engine::Playable* playable = graph.CreateScriptPlayable<InvokeMethodBehaviour>(templateBehaviour.Get());
    // The target is set on the playable's own behaviour and not on the template, so the template
    // stays free of any one director's binding. An unbound track passes null here.
    if (auto* behaviour = playable ? playable->GetBehaviour<InvokeMethodBehaviour>() : nullptr)
        behaviour->SetBehaviour(TargetBehaviour.Get());
    return playable;
}

void InvokeMethodClip::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvokeMethodClip, engine::PlayableAsset>("InvokeMethodClip")
        .Field("template", &InvokeMethodClip::templateBehaviour);
}

}  // namespace CorvaneCore::Timeline
