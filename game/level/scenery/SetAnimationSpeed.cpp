/*
 * Sets the playback speed of a named animation state once, at start; an empty name, a missing
 * animation component or an unknown state changes nothing.
 */
#include "game/level/scenery/SetAnimationSpeed.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

void SetAnimationSpeed::Start() {
    if (animationClipName.empty()) return;
    // The component is looked for on this object, not among its children.
    if (auto* player = GameObject()->GetComponent<engine::Animation>())
        if (engine::AnimationState* state = player->GetState(animationClipName)) state->speed = animationSpeed;
}

void SetAnimationSpeed::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SetAnimationSpeed, Script>("SetAnimationSpeed")
        .Field("animationClipName", &SetAnimationSpeed::animationClipName)
        .Field("animationSpeed", &SetAnimationSpeed::animationSpeed);
}
