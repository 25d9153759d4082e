/*
 * Sets the speed of one clip a single time, at the start; an object without the player or the clip
 * is left as it is.
 */
#include "game/characters/sleepwalker/LengthenSleepAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

void LengthenSleepAnimation::Start() {
    engine::Animation* animation = GameObject()->GetComponent<engine::Animation>();
    engine::AnimationState* sleepy = animation ? animation->GetState("Sleepy") : nullptr;
    // A 5 second clip gets the speed 5 / 12.5 = 0.4. A clip of length zero would get speed zero,
    // so it is skipped.
    if (sleepy && sleepy->Length() > 0.0f) sleepy->speed = sleepy->Length() / targetLength;
}

void LengthenSleepAnimation::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LengthenSleepAnimation, Script>("LengthenSleepAnimation");
}
