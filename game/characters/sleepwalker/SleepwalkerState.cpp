/*
 * Holds the sleepwalker's state in statics and turns its changes into events, animation requests
 * and, on Dead, a lost level. Changes of the walker's own state arrive through
 * MovementStateChanged and go on to SetState. SetPause and Update together run the short pause,
 * with endPauseAt as the shared deadline. Awake clears the static events, so listeners have to
 * subscribe after it.
 */
#include "game/characters/sleepwalker/SleepwalkerState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/director/WorldState.h"

using AnimationType = PlayRirAnimationEventArgs::AnimationType;

SleepwalkerState::State SleepwalkerState::CurrentState = SleepwalkerState::State::Spawning;
SleepwalkerState::State SleepwalkerState::PreviousState = SleepwalkerState::State::Spawning;
float SleepwalkerState::endPauseAt = 0.0f;
engine::Ref<EntityMovement> SleepwalkerState::sleepWalkerMovement;
bool SleepwalkerState::isLevelOne = false;
engine::EventHandler<PlayRirAnimationEventArgs> SleepwalkerState::PlayAnimation;
engine::EventHandler<SleepwalkerStateChangedEventArgs> SleepwalkerState::StateChanged;

namespace {

void Request(AnimationType type) {
    if (!SleepwalkerState::PlayAnimation.Empty())
        SleepwalkerState::PlayAnimation.Invoke(nullptr, PlayRirAnimationEventArgs(type));
}

}  // namespace

void SleepwalkerState::SetState(State state) {
    // Outside the first level a repeated state ends here, with no event and no animation request.
    if (!isLevelOne && state == CurrentState) return;
    // Both statics are written before the event, so a listener reading them sees the new state.
    PreviousState = CurrentState;
    CurrentState = state;
    if (!StateChanged.Empty())
        StateChanged.Invoke(nullptr, SleepwalkerStateChangedEventArgs(PreviousState, CurrentState));
    switch (state) {
        case State::Idle: Request(AnimationType::Idle); break;
        case State::Walking: {
            // In the first level the start trigger holds the walker; its release asks for the walk again.
            const EntityMovement* walker = sleepWalkerMovement.Get();
            if (!(isLevelOne && walker && !walker->moves)) Request(AnimationType::Walking);
            break;
        }
        // StateChanged listeners have run by now, before the world turns to Losing.
        case State::Dead: WorldState::SetState(WorldState::State::Losing); break;
        case State::Landing: Request(AnimationType::Landing); break;
        default: break;
    }
}

// A pause of 1 begun at second 12 lasts until the first Update at or after second 13. A second
// call before then replaces the deadline.
void SleepwalkerState::SetPause(float pause) {
    endPauseAt = engine::Time::Now() + pause;
    WorldState::SetState(WorldState::State::ShortPause);
    SetState(State::Idle);
}

// Since the value is written directly, a SetState(Idle) right after this returns early outside the
// first level and requests no animation.
void SleepwalkerState::Reset() { CurrentState = State::Idle; }

bool SleepwalkerState::IsLevelOneScene(std::string_view sceneName) {
    // The match is exact, including case and spaces, so renaming a scene needs a change here.
    return sceneName == "W1 01 - Basic intro" || sceneName == "W1 01 - Basic intro HARD";
}

// Translates the walker's states one to one. FallingToDeath and WaitingForTrain have no
// counterpart there and have to be set through SetState by other code.
void SleepwalkerState::MovementStateChanged(engine::Object*, const EntityMovementStates::StateChangedEventArgs& args) {
    using Walker = EntityMovementStates::State;
    switch (args.State) {
        case Walker::Idle: SetState(State::Idle); break;
        case Walker::Spawning: SetState(State::Spawning); break;
        case Walker::Walking: SetState(State::Walking); break;
        case Walker::BeingBlown: SetState(State::BeingBlown); break;
        case Walker::Jumping: SetState(State::Jumping); break;
        case Walker::Dead: SetState(State::Dead); break;
        case Walker::Falling: break;  // the fall controller sets Falling itself
        case Walker::Landing: SetState(State::Landing); break;
    }
}

void SleepwalkerState::Awake() {
    // The events are static and outlive a scene; clearing them drops the handlers of the previous
    // one.
    StateChanged.Clear();
    PlayAnimation.Clear();
    const engine::Scene* scene = GameObject()->GetScene();
    isLevelOne = scene && IsLevelOneScene(scene->Name());
    sleepWalkerMovement = nullptr;
    // The sleepwalker's child colliders carry his tag too: his walker sits on the root.
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Sleepwalker")) {
        engine::GameObject* root = tagged->GetTransform()->Root()->GetGameObject();
        sleepWalkerMovement = root->GetComponent<EntityMovement>();
        if (sleepWalkerMovement)
            sleepWalkerMovement->state->StateChanged.Subscribe(
                engine::Delegate<engine::Object*, const EntityMovementStates::StateChangedEventArgs&>(
                    this, &SleepwalkerState::MovementStateChanged));
    }
    CurrentState = State::Idle;
}

void SleepwalkerState::Start() {
    // Awake has already written Idle, so SetState(Idle) could return early; the request is
    // therefore raised directly.
    Request(AnimationType::Idle);
    if (SleepwalkerSpawnpoint* spawn = SleepwalkerSpawnpoint::Instance()) spawn->SetToPosition(GameObject());
}

void SleepwalkerState::Update() {
    if (WorldState::CurrentState != WorldState::State::ShortPause || engine::Time::Now() < endPauseAt) return;
    WorldState::SetState(WorldState::State::Playing);
    SetState(State::Walking);
    if (EntityMovement* walker = GameObject()->GetComponent<EntityMovement>()) {
        // Spawning makes the walker's next Move take its heading from the transform before it
        // walks.
        walker->state->SetCurrentState(EntityMovementStates::State::Spawning);
        walker->moves = true;
    }
}

void SleepwalkerState::ResetStatics() {
    CurrentState = PreviousState = State::Spawning;
    endPauseAt = 0.0f;
    sleepWalkerMovement = nullptr;
    isLevelOne = false;
    PlayAnimation.Clear();
    StateChanged.Clear();
}

void SleepwalkerState::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<State>("SleepwalkerState.State", STATE_NAMES);
    registry.Register<SleepwalkerState, Script>("SleepwalkerState");
}
