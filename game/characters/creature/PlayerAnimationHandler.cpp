/*
 * Chooses and plays the creature's animation clips from the static states in PlayerState.
 * HandleStateChanged passes the call to the current handler, whose Handle compares both states
 * with the last ones it played and, on a change, runs BodyClips and then InteractingClips. Both
 * describe clips as AnimationCross values and leave the playing to Play. Update separately slides
 * the shadow caster while the long idle begins. Start has to run first, as it finds the animation
 * and the shadow caster and publishes the handler.
 */
#include "game/characters/creature/PlayerAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"

using BodyState = PlayerState::State;
using Interacting = PlayerState::InteractingState;

// Length of the spawn jump, used to fit the spawn clip to it; at zero the clip plays at normal
// speed.
float PlayerAnimationHandler::SpawnTime = 0.0f;

namespace {

// The long idle's start moves the shadow back half a unit over its first 0.3 s.
constexpr float SHADOW_SHIFT_TIME = 0.3f;
constexpr float SHADOW_SHIFT = -0.5f;

}  // namespace

void PlayerAnimationHandler::HandleStateChanged() {
    if (PlayerAnimationHandler* handler = instance.Get()) handler->Handle();
}

void PlayerAnimationHandler::Start() {
    engine::GameObject* self = GetGameObject();
    playerAnimation = self->GetComponentInChildren<engine::Animation>(true);
    // The layer is set once here; Play later changes only a clip's speed.
    if (playerAnimation)
        if (engine::AnimationState* drop = playerAnimation->GetState("Subobdropping")) drop->layer = 1;
    engine::Transform* t = self->GetTransform();
    // The first child is taken as the shadow caster. Without children the reference stays null,
    // and Update and ResetShadow leave the shadow alone.
    if (t->ChildCount() > 0) {
        shadowCasterTransform = t->GetChild(0);
        shadowCasterStartPosition = shadowCasterTransform->LocalPosition();
    }
    // Published last, so HandleStateChanged cannot reach this handler before its animation and
    // shadow are looked up.
    instance = this;
}

void PlayerAnimationHandler::Update() {
    if (!moveShadow || !shadowCasterTransform || !playerAnimation) return;
    engine::AnimationState* start = playerAnimation->GetState("DerizLongIdleStart");
    // Progress follows the clip's own time: at 0.15 s k is 0.5 and z is -0.25. If the clip is
    // missing, k is 1 at once, so the shadow jumps to -0.5 and the move ends.
    const float k = engine::Mathf::Clamp01((start ? start->Time() : SHADOW_SHIFT_TIME) / SHADOW_SHIFT_TIME);
    engine::Vector3 p = shadowCasterStartPosition;
    p.z = SHADOW_SHIFT * k;
    shadowCasterTransform->SetLocalPosition(p);
    if (k >= 1.0f) moveShadow = false;
}

void PlayerAnimationHandler::Handle() {
    const BodyState body = PlayerState::currentState;
    const Interacting interacting = PlayerState::currentInteractingState;
    // A change in either state runs both steps below, so picking something up while walking also
    // starts the walking clip again before the two-legged one replaces it.
    if (static_cast<int>(body) == lastState && static_cast<int>(interacting) == lastInteractingState) return;
    BodyClips(body, static_cast<BodyState>(lastState));
    // Must follow BodyClips, because the later cross-fade is the one that should win while the
    // creature carries something.
    InteractingClips(interacting, body);
    lastState = static_cast<int>(body);
    lastInteractingState = static_cast<int>(interacting);
}

// Picks one clip to play now and possibly some to queue, then adjusts both for the state being
// left. It also records the kind of fall in lastFall, which a later Landing reads.
void PlayerAnimationHandler::BodyClips(BodyState state, BodyState previous) {
    AnimationCross now;
    std::vector<AnimationCross> queue;
    switch (state) {
        case BodyState::Idle:
            now = {"Subobidle4legs", idleFadeTime, 1};
            ResetShadow();
            break;
        case BodyState::LongIdle:
            now = {"DerizLongIdleStart", longIdleStartFadeTime, 1};
            queue.push_back({"DerizLongIdle", longIdleFadeTime, 1});
            moveShadow = true;
            break;
        case BodyState::Spawning:
            // The first level by its scene, as the spawn jump decides it (its HARD twin drops in too).
            if (SleepwalkerState::IsLevelOneScene(GetGameObject()->GetScene() ? GetGameObject()->GetScene()->Name()
                                                                              : std::string())) {
                // The long fall clip is used at normal speed here, so SpawnTime plays no part in
                // this case.
                now = {"DerizFallLong", 0, 1};
            } else {
                // The clip lasts exactly the jump.
                const engine::AnimationState* spawn =
                    playerAnimation ? playerAnimation->GetState("DerizSpawn") : nullptr;
                const float length = spawn ? spawn->Length() : 0.0f;
                // A clip of 1.2 s for a jump of 0.6 s plays at speed 2. SpawnTime must be set
                // before this state is handled, as the speed is worked out only here; a missing
                // clip or a zero time gives speed 1.
                now = {"DerizSpawn", 0, SpawnTime > 0.0f && length > 0.0f ? length / SpawnTime : 1.0f};
            }
            lastFall = BodyState::Spawning;
            break;
        case BodyState::Despawning: now = {"SubobjumpIntoFace", despawnFadeTime, 1}; break;
        case BodyState::Landing:
            // A long fall or a spawn ends in the long landing, the spawn without a fade; anything
            // else gets the short one.
            if (lastFall == BodyState::FallingLong) now = {"DerizLandLong", landLongFadeTime, 1};
            else if (lastFall == BodyState::Spawning) now = {"DerizLandLong", 0, 1};
            else now = {"DerizLandShort", landShortFadeTime, 1};
            // The recorded fall is used up, so it cannot decide the clip of a later landing.
            lastFall = BodyState::Idle;
            break;
        case BodyState::Walking:
            now = {"Subobwalk4legs", walkingFadeTime, walk4LegsSpeed};
            ResetShadow();
            break;
        case BodyState::FallingLong:
            now = {"DerizFallLong", fallingLongFadeTime, 1};
            lastFall = BodyState::FallingLong;
            break;
        case BodyState::FallingShort:
            now = {"DerizFallShort", fallingShortFadeTime, 1};
            lastFall = BodyState::FallingShort;
            break;
    }
    // Replaces the usual walking fade, by default 0.3 s instead of 0.1 s, when the creature leaves
    // a long idle or a landing.
    if (state == BodyState::Walking && (previous == BodyState::LongIdle || previous == BodyState::Landing))
        now.FadeTime = longWalkFadeTime;
    // Walking is left out so that it cuts into the landing at once. Other clips go to the front of
    // the queue, which keeps DerizLongIdleStart ahead of DerizLongIdle.
    if (previous == BodyState::Landing && state != BodyState::Walking) {
        // The landing clip plays out first.
        queue.insert(queue.begin(), now);
        // The empty first argument makes Play skip the immediate cross-fade and only queue.
        Play({}, queue);
        return;
    }
    Play(now, queue);
}

// Idle and PickingUp start nothing, which leaves the clip chosen by BodyClips playing.
void PlayerAnimationHandler::InteractingClips(Interacting state, BodyState body) {
    const bool walking = body == BodyState::Walking;
    switch (state) {
        case Interacting::Dropping: Play({"Subobdropping", dropFadeTime, 1}, {}); break;
        case Interacting::PickedUpFish:
            Play(walking ? AnimationCross{"Subobwalk2legsFish", walk2LegsFadeTime, walk2LegsSpeed}
                         : AnimationCross{"Subobidle2legsFish", idle2LegsFadeTime, 1},
                 {});
            break;
        case Interacting::PickedUpApple:
            Play(walking ? AnimationCross{"Subobwalk2legsApple", walk2LegsFadeTime, walk2LegsSpeed}
                         : AnimationCross{"Subobidle2legsApple", idle2LegsFadeTime, 1},
                 {});
            break;
        case Interacting::Idle:
        case Interacting::PickingUp: break;
    }
}

// Sets each clip's speed on its animation state before fading to it. The speed stays on that state
// until a later call names the same clip.
void PlayerAnimationHandler::Play(const AnimationCross& now, const std::vector<AnimationCross>& queue) {
    engine::Animation* animation = playerAnimation.Get();
    if (!animation) return;
    if (!now.Animation.empty()) {
        if (engine::AnimationState* s = animation->GetState(now.Animation)) s->speed = now.Speed;
        animation->CrossFade(now.Animation, now.FadeTime);
    }
    for (const AnimationCross& next : queue) {
        if (engine::AnimationState* s = animation->GetState(next.Animation)) s->speed = next.Speed;
        animation->CrossFadeQueued(next.Animation, next.FadeTime);
    }
}

// Also stops a shift that is still under way; otherwise the next Update would move the shadow away
// again.
void PlayerAnimationHandler::ResetShadow() {
    if (shadowCasterTransform) shadowCasterTransform->SetLocalPosition(shadowCasterStartPosition);
    moveShadow = false;
}

void PlayerAnimationHandler::ResetStatics() {
    SpawnTime = 0.0f;
    instance = nullptr;
}

void PlayerAnimationHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerAnimationHandler, Behaviour>("PlayerAnimationHandler")
        .Field("idleFadeTime", &PlayerAnimationHandler::idleFadeTime)
        .Field("walkingFadeTime", &PlayerAnimationHandler::walkingFadeTime)
        .Field("fallingLongFadeTime", &PlayerAnimationHandler::fallingLongFadeTime)
        .Field("fallingShortFadeTime", &PlayerAnimationHandler::fallingShortFadeTime)
        .Field("despawnFadeTime", &PlayerAnimationHandler::despawnFadeTime)
        .Field("landShortFadeTime", &PlayerAnimationHandler::landShortFadeTime)
        .Field("landLongFadeTime", &PlayerAnimationHandler::landLongFadeTime)
        .Field("longIdleStartFadeTime", &PlayerAnimationHandler::longIdleStartFadeTime)
        .Field("longIdleFadeTime", &PlayerAnimationHandler::longIdleFadeTime)
        .Field("longWalkFadeTime", &PlayerAnimationHandler::longWalkFadeTime)
        .Field("dropFadeTime", &PlayerAnimationHandler::dropFadeTime)
        .Field("idle2LegsFadeTime", &PlayerAnimationHandler::idle2LegsFadeTime)
        .Field("walk2LegsFadeTime", &PlayerAnimationHandler::walk2LegsFadeTime)
        .Field("walk4LegsSpeed", &PlayerAnimationHandler::walk4LegsSpeed)
        .Field("walk2LegsSpeed", &PlayerAnimationHandler::walk2LegsSpeed);
}
