/*
 * Sets one named clip's playback speed at start; an empty name, missing player or unknown clip
 * changes nothing.
 */
#include "game/level/SetAnimationSpeed.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"

void SetAnimationSpeed::Start() {
    if (animationClipName.empty()) return;
    if (auto* player = GameObject()->GetComponent<engine::Animation>())
        if (engine::AnimationState* state = player->GetState(animationClipName)) state->speed = animationSpeed;
}
