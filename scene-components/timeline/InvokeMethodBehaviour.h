#pragma once

#include "core/reflection/InvokeTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sequencer/PlayableBehaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Timeline {

// The playable code of an InvokeMethodClip: when the play head enters the clip (and whenever the sequencer starts
// the clip again: a loop, a seek, a resume), it calls the method published under TargetMethod's name on the
// component its track is bound to.
class InvokeMethodBehaviour : public engine::PlayableBehaviour {
public:
    Utility::InvokeMethodTarget TargetMethod;
    engine::Ref<engine::Component> TargetBehaviour;
    // Also call while sequences are previewed in an editing tool; this build has no such tool, so it always plays.
    bool InvokeInEditor = false;

    // The component the calls go to, kept here and as TargetMethod's target.
    void SetBehaviour(engine::Component* component);

    // Throws as InvokeMethodTarget::Invoke does ("Target is not set", "Invokable is not set", an unpublished name);
    // the director logs it against this clip and plays the others on.
    void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData& info) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Timeline
