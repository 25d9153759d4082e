/*
 * Calls a named method on a component when its clip starts. The component is held in
 * TargetBehaviour and copied into TargetMethod, which makes the call.
 */
#include "scene-components/timeline/InvokeMethodBehaviour.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Timeline {

namespace {
// The game always runs in play: there is no editing tool that previews sequences.
constexpr bool APPLICATION_IS_PLAYING = true;
}  // namespace

void InvokeMethodBehaviour::SetBehaviour(engine::Component* component) {
    TargetBehaviour = component;
    TargetMethod.target = component;
}

void InvokeMethodBehaviour::OnBehaviourPlay(engine::Playable&, const engine::FrameData&) {
    if (!APPLICATION_IS_PLAYING && !InvokeInEditor) return;
    // Copied again at each start: TargetBehaviour is also a registered field and can be filled
    // without SetBehaviour, which would leave TargetMethod with an old target or none.
    TargetMethod.target = TargetBehaviour.Get();
    TargetMethod.Invoke();
}

void InvokeMethodBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvokeMethodBehaviour, engine::PlayableBehaviour>("InvokeMethodBehaviour")
        .Field("TargetMethod", &InvokeMethodBehaviour::TargetMethod)
        .Field("TargetBehaviour", &InvokeMethodBehaviour::TargetBehaviour)
        .Field("InvokeInEditor", &InvokeMethodBehaviour::InvokeInEditor);
}

}  // namespace CorvaneCore::Timeline
