/*
 * Runs the credits sleepwalker's states and plays the matching animations. The walker's state
 * changes reach MovementStateChanged, which maps them to SetState; that raises StateChanged and
 * sends animation requests through PlayAnimation to the animation class. A respawn or a creature
 * landing calls SetPause, and Update ends the pause and sets the walker going. The state and both
 * events are static, so Awake has to clear them before new subscribers arrive.
 */
#include "game/level/credits/EndSceneSleepwalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/FallController.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/flow/director/WorldState.h"
#include "game/level/credits/EndSceneEntityMovement.h"

using AnimationType = PlayRirAnimationEventArgs::AnimationType;

engine::EventHandler<PlayRirAnimationEventArgs> EndSceneSleepwalkerState::PlayAnimation;
engine::EventHandler<SleepwalkerStateChangedEventArgs> EndSceneSleepwalkerState::StateChanged;
// Both begin as Idle, so a first SetState(Idle) changes nothing and raises no event.
EndSceneSleepwalkerState::State EndSceneSleepwalkerState::CurrentState = SleepwalkerState::State::Idle;
EndSceneSleepwalkerState::State EndSceneSleepwalkerState::PreviousState = SleepwalkerState::State::Idle;
float EndSceneSleepwalkerState::endPauseAt = 0.0f;

namespace {

// Does nothing while nobody listens. The sender is null because requests also come from static
// methods, which have no instance to name.
void Request(AnimationType type) {
    if (!EndSceneSleepwalkerState::PlayAnimation.Empty())
        EndSceneSleepwalkerState::PlayAnimation.Invoke(nullptr, PlayRirAnimationEventArgs(type));
}

}  // namespace

void EndSceneSleepwalkerState::SetState(State state) {
    // Repeating the current state is ignored, so an animation is not requested again and
    // PreviousState is not overwritten with the same value.
    if (state == CurrentState) return;
    PreviousState = CurrentState;
    CurrentState = state;
    // Both fields are already updated here, so a handler that reads them sees the new state.
    if (!StateChanged.Empty()) StateChanged.Invoke(nullptr, SleepwalkerStateChangedEventArgs(PreviousState, CurrentState));
    switch (state) {
        case State::Spawning:
        case State::Idle: Request(AnimationType::Idle); break;
        case State::Walking: Request(AnimationType::Walking); break;
        // The sleepwalker's death becomes the world's Losing state, in which
        // EndScenePlayerMovement holds the creature idle.
        case State::Dead: WorldState::SetState(WorldState::State::Losing); break;
        default: break;
    }
}

// The end time is stored before the world enters ShortPause, because Update tests the two
// together. Called at 12.0 with 1.5, it ends at the first Update from 13.5 on; a further call
// replaces the end time.
void EndSceneSleepwalkerState::SetPause(float pause) {
    endPauseAt = engine::Time::Now() + pause;
    WorldState::SetState(WorldState::State::ShortPause);
    SetState(State::Idle);
}

void EndSceneSleepwalkerState::MovementStateChanged(engine::Object*,
                                                    const EntityMovementStates::StateChangedEventArgs& args) {
    using Walker = EntityMovementStates::State;
    switch (args.State) {
        case Walker::Idle: SetState(State::Idle); break;
        case Walker::Spawning: SetState(State::Spawning); break;
        case Walker::Walking: SetState(State::Walking); break;
        case Walker::BeingBlown: SetState(State::BeingBlown); break;
        case Walker::Jumping: SetState(State::Jumping); break;
        case Walker::Dead:
        case Walker::Falling:
        case Walker::Landing: break;
    }
}

void EndSceneSleepwalkerState::Awake() {
    // Clearing drops every earlier subscriber, so listeners have to subscribe after this Awake.
    StateChanged.Clear();
    PlayAnimation.Clear();
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Sleepwalker")) {
        // The tag may sit on a child, so the walker component is looked up on the root of its
        // hierarchy. The walker's state object must exist by now, as it is used without a test.
        engine::GameObject* root = tagged->GetTransform()->Root()->GetGameObject();
        if (auto* walker = root->GetComponent<EndSceneEntityMovement>())
            walker->state->StateChanged.Subscribe(
                engine::Delegate<engine::Object*, const EntityMovementStates::StateChangedEventArgs&>(
                    this, &EndSceneSleepwalkerState::MovementStateChanged));
    }
    // Assigned directly rather than through SetState, so no event or animation request goes out.
    CurrentState = State::Idle;
}

void EndSceneSleepwalkerState::Start() {
    // Asked for directly: CurrentState is already Idle after Awake, so SetState(Idle) would return
    // before making the request.
    Request(AnimationType::Idle);
    if (SleepwalkerSpawnpoint* spawn = SleepwalkerSpawnpoint::Instance()) spawn->SetToPosition(GameObject());
}

void EndSceneSleepwalkerState::Update() {
    // Acts only in a ShortPause whose time is up. Setting Playing below closes this gate, so the
    // walker is started once per pause.
    if (WorldState::CurrentState != WorldState::State::ShortPause || engine::Time::Now() < endPauseAt) return;
    WorldState::SetState(WorldState::State::Playing);
    SetState(State::Walking);
    if (auto* walker = GameObject()->GetComponent<EndSceneEntityMovement>()) {
        walker->state->SetCurrentState(EntityMovementStates::State::Spawning);
        walker->moves = true;
    }
}

// Sets the credits' own fade lengths on fields inherited from SleepwalkerAnimations.
EndSceneSleepwalkerAnimations::EndSceneSleepwalkerAnimations() {
    fadeLengthIdle = 0.1f;
    fadeLengthColliding = 0.1f;
    fadeLengthCollideWalk = 0.8f;
}

void EndSceneSleepwalkerAnimations::Awake() {
    // The base class goes first, since cachedRirAni is read straight afterwards. A missing
    // animation or "RirWalk" clip just leaves the speed unset.
    SleepwalkerAnimations::Awake();
    if (cachedRirAni)
        if (engine::AnimationState* walk = cachedRirAni->GetState("RirWalk")) walk->speed = WalkAnimationSpeed;
}

void EndSceneSleepwalkerAnimations::SubscribeStateMachine(const Handler& handler) {
    EndSceneSleepwalkerState::PlayAnimation.Subscribe(handler);
}

// True means the request was dealt with here; false leaves it to the base class.
bool EndSceneSleepwalkerAnimations::HandleOwnWay(AnimationType type) {
    switch (type) {
        case AnimationType::FallingToDeath:
            fallToDeath = true;
            CrossFade("RirWakeUpFall", fadeLengthFallToDeath);
            // A kinematic body is no longer moved by gravity or collisions while the fall clip
            // plays.
            if (engine::Rigidbody* body = Rigidbody()) body->SetIsKinematic(true);
            return true;
        // Reported as handled with nothing played, so the request ends here.
        case AnimationType::RespawnLanding: return true;
        case AnimationType::Landing:
            CrossFade("RirRespawnLand01", 0.1f);
            targetAnimation = AnimationType::Idle;
            return true;
        default: return false;
    }
}

// SetPause may itself request the Idle animation through PlayAnimation, so the respawn clip is
// played last.
void EndSceneSleepwalkerAnimations::Respawned() {
    EndSceneSleepwalkerState::SetPause(pauseAfterRespawn);
    EndSceneSleepwalkerState::SetState(SleepwalkerState::State::Idle);
    if (cachedRirAni) cachedRirAni->Play("RirRespawnFall01");
}

// Goes further than Awake: PreviousState and the pause's end time are reset too.
void EndSceneSleepwalkerState::ResetStatics() {
    PlayAnimation.Clear();
    StateChanged.Clear();
    CurrentState = PreviousState = State::Idle;
    endPauseAt = 0.0f;
}

void EndSceneSleepwalkerState::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneSleepwalkerState, Script>("EndSceneSleepwalkerState");
}

void EndSceneSleepwalkerAnimations::RegisterType(engine::TypeRegistry& registry) {
    // WalkAnimationSpeed is the one field registered here; the fade lengths come from the
    // constructor.
    registry.Register<EndSceneSleepwalkerAnimations, SleepwalkerAnimations>("EndSceneSleepwalkerAnimations")
        .Field("WalkAnimationSpeed", &EndSceneSleepwalkerAnimations::WalkAnimationSpeed);
}

void EndSceneGoalTrigger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneGoalTrigger, GoalTrigger>("EndSceneGoalTrigger");
}

void EndScenePlayerSpawnController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndScenePlayerSpawnController, PlayerSpawnController>("EndScenePlayerSpawnController");
}

void EndScenePlayerDespawnController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndScenePlayerDespawnController, PlayerDespawnController>("EndScenePlayerDespawnController");
}
