/*
 * Adds one event per listed frame to a named clip at start, so that playing the clip calls the
 * target function. Without a player or a clip of that name nothing is added.
 */
#include "game/level/audio/AnimationTrigger.h"

#include "engine/animation/Animation.h"
#include "engine/registry/TypeBuilder.h"

void AnimationTrigger::Start() {
    engine::Animation* player = GameObject()->GetComponentInChildren<engine::Animation>(true);
    engine::AnimationClip* clip = player ? player->GetClip(targetAnimationClip) : nullptr;
    if (!clip) return;
    for (int frame : triggerFrames) {
        engine::AnimationEvent e;
        // Turns a frame number into seconds: frame 15 at 30 frames per second gives 0.5.
        e.time = static_cast<float>(frame) / clip->frameRate;
        e.functionName = targetFunctionName;
        // Lets the event pass quietly where nothing implements the function.
        e.messageOptions = engine::SendMessageOptions::DontRequireReceiver;
        clip->AddEvent(e);
    }
}

void AnimationTrigger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimationTrigger, Script>("AnimationTrigger")
        .Field("targetAnimationClip", &AnimationTrigger::targetAnimationClip)
        .Field("triggerFrames", &AnimationTrigger::triggerFrames)
        .Field("targetFunctionName", &AnimationTrigger::targetFunctionName);
}
