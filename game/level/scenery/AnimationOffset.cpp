/*
 * Picks one random start time for the object's clips, then checks each frame that the animation is
 * still running and starts it again when it has stopped.
 */
#include "game/level/scenery/AnimationOffset.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"

void AnimationOffset::Start() {
    cachedAnimation = GameObject()->GetComponent<engine::Animation>();
    engine::Animation* player = cachedAnimation.Get();
    // Without a default clip there is nothing to start out of step.
    if (!player || !player->clip) return;
    const float at = engine::Random::Range(0.0f, player->clip->Length());
    // All states get the same time, drawn once from the default clip's length, rather than a draw
    // each.
    for (engine::AnimationState* state : player->States()) state->SetTime(at);
}

void AnimationOffset::Update() {
    engine::Animation* player = cachedAnimation.Get();
    if (player && player->clip && !player->IsPlaying()) player->Play();
}

void AnimationOffset::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimationOffset, Script>("AnimationOffset");
}
