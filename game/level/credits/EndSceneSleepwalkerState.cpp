/*
 * Keeps the credits sleepwalker's state in static fields and passes each change on to the
 * animations and the world. Changes come from the walker's own events, from SetPause and from
 * Update, and all of them go through SetState. A pause puts the world in ShortPause until
 * endPauseAt; Update then resumes play and releases the walker. Awake must run before listeners
 * subscribe, since it empties both events.
 */
#include "game/level/credits/EndSceneSleepwalkerState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/flow/director/WorldState.h"
#include "game/level/credits/EndSceneEntityMovement.h"

using AnimationType = PlayRirAnimationEventArgs::AnimationType;

namespace {

// Skips the call when there are no subscribers, and passes no sender because SetState is static.
void EndSceneRequest(AnimationType type) {
    if (!EndSceneSleepwalkerState::PlayAnimation.Empty())
        EndSceneSleepwalkerState::PlayAnimation.Invoke(nullptr, PlayRirAnimationEventArgs(type));
}

}  // namespace

engine::EventHandler<PlayRirAnimationEventArgs> EndSceneSleepwalkerState::PlayAnimation;
engine::EventHandler<SleepwalkerStateChangedEventArgs> EndSceneSleepwalkerState::StateChanged;

EndSceneSleepwalkerState::State EndSceneSleepwalkerState::CurrentState = SleepwalkerState::State::Idle;
EndSceneSleepwalkerState::State EndSceneSleepwalkerState::PreviousState = SleepwalkerState::State::Idle;

float EndSceneSleepwalkerState::endPauseAt = 0.0f;

void EndSceneSleepwalkerState::SetState(State state) {
    // Without this early return, repeated reports of one state would restart its animation request
    // and lose the real PreviousState.
    if (state == CurrentState) return;
    PreviousState = CurrentState;
    CurrentState = state;
    if (!StateChanged.Empty())
        StateChanged.Invoke(nullptr, SleepwalkerStateChangedEventArgs(PreviousState, CurrentState));
    // BeingBlown and Jumping still raise StateChanged above but request no animation here.
    switch (state) {
        case State::Spawning:
        case State::Idle: EndSceneRequest(AnimationType::Idle); break;
        case State::Walking: EndSceneRequest(AnimationType::Walking); break;
        case State::Dead: WorldState::SetState(WorldState::State::Losing); break;
        default: break;
    }
}

void EndSceneSleepwalkerState::SetPause(float pause) {
    // The time is absolute: a pause of 2 set at 30.0 lasts until 32.0, and a second call moves the
    // end instead of adding to it.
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
        // These three leave CurrentState as it was, so a fall or landing of the walker does not
        // reach listeners.
        case Walker::Dead:
        case Walker::Falling:
        case Walker::Landing: break;
    }
}

void EndSceneSleepwalkerState::Awake() {
    StateChanged.Clear();
    PlayAnimation.Clear();
    // Without a tagged object, or a walker on its root, nothing is subscribed and the state
    // changes only through the other callers.
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Sleepwalker")) {
        engine::GameObject* root = tagged->GetTransform()->Root()->GetGameObject();
        if (auto* walker = root->GetComponent<EndSceneEntityMovement>())
            walker->state->StateChanged.Subscribe(
                engine::Delegate<engine::Object*, const EntityMovementStates::StateChangedEventArgs&>(
                    this, &EndSceneSleepwalkerState::MovementStateChanged));
    }
    // Set without SetState, which leaves the first Idle request to Start.
    CurrentState = State::Idle;
}

void EndSceneSleepwalkerState::Start() {
    EndSceneRequest(AnimationType::Idle);
    if (SleepwalkerSpawnpoint* spawn = SleepwalkerSpawnpoint::Instance()) spawn->SetToPosition(GameObject());
}

void EndSceneSleepwalkerState::Update() {
    // Both conditions matter: the time alone stays past endPauseAt long after the pause is over.
    if (WorldState::CurrentState != WorldState::State::ShortPause || engine::Time::Now() < endPauseAt) return;
    WorldState::SetState(WorldState::State::Playing);
    SetState(State::Walking);
    if (auto* walker = GameObject()->GetComponent<EndSceneEntityMovement>()) {
        // The walker enters Spawning before moves is set, so it already has its starting state
        // when movement is allowed.
        walker->state->SetCurrentState(EntityMovementStates::State::Spawning);
        walker->moves = true;
    }
}

void EndSceneSleepwalkerState::ResetStatics() {
    PlayAnimation.Clear();
    StateChanged.Clear();
    // Written directly, so resetting sends no event; the lists were emptied just before anyway.
    CurrentState = PreviousState = State::Idle;
    endPauseAt = 0.0f;
}

void EndSceneSleepwalkerState::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneSleepwalkerState, Script>("EndSceneSleepwalkerState");
}
