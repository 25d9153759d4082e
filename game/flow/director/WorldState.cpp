/*
 * Holds the level's state in statics and turns state changes into side effects. SetState raises
 * the dog and clock requests or marks the level complete, then records the old and new states. The
 * reset functions assign the statics directly, so they trigger none of this.
 */
#include "game/flow/director/WorldState.h"

#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/SceneManager.h"

WorldState::State WorldState::CurrentState = WorldState::State::FadeIn;
WorldState::State WorldState::PreviousState = WorldState::State::FadeIn;
WorldState::SubState WorldState::CurrentSubState = WorldState::SubState::None;
engine::EventHandler<PlayDogAnimationEventArgs> WorldState::PlayDogAnimation;
engine::EventHandler<PlayClockAnimationEventArgs> WorldState::PlayClockAnimation;

namespace {

using Dog = PlayDogAnimationEventArgs::AnimationType;
using Clock = PlayClockAnimationEventArgs::ClockAnimation;

// With no subscriber the event arguments are not even built.
void RaiseDog(Dog animation) {
    if (!WorldState::PlayDogAnimation.Empty())
        WorldState::PlayDogAnimation.Invoke(nullptr, PlayDogAnimationEventArgs(animation));
}

void RaiseClock(Clock animation) {
    if (!WorldState::PlayClockAnimation.Empty())
        WorldState::PlayClockAnimation.Invoke(nullptr, PlayClockAnimationEventArgs(animation));
}

}  // namespace

void WorldState::SetState(State state) {
    // Entering the current state again must do nothing, or animations would be requested twice and
    // PreviousState would become equal to CurrentState.
    if (state == CurrentState) return;
    switch (state) {
        case State::PrePlay:
            RaiseDog(Dog::Idle);
            RaiseClock(Clock::Idle);
            break;
        case State::ShortPause:
        // Both states share these requests, so going from ShortPause to Playing raises Running a
        // second time.
        case State::Playing:
            RaiseDog(Dog::Running);
            RaiseClock(Clock::Running);
            break;
        case State::Losing: RaiseClock(Clock::Alarm); break;
        case State::Outro:
            // The level counts as won the moment Rir reaches the door, before the state shows it.
            SceneManager::Instance()->MarkAsComplete();
            break;
        default: break;
    }
    PreviousState = CurrentState;
    CurrentState = state;
}

void WorldState::SetSubState(SubState subState) { CurrentSubState = subState; }

// Event subscribers stay attached here; only ResetStatics clears them.
void WorldState::ResetAllStates() {
    CurrentState = State::FadeIn;
    CurrentSubState = SubState::None;
    PlayerState::Reset();
    SleepwalkerState::Reset();
}

void WorldState::ResetStatics() {
    CurrentState = PreviousState = State::FadeIn;
    CurrentSubState = SubState::None;
    // Drops the handlers, so subscribers from an earlier runtime are not called in the next one.
    PlayDogAnimation.Clear();
    PlayClockAnimation.Clear();
}
