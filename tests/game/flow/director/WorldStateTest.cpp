/*
 * Follows changes of the static world state and the animation requests they raise. SetState raises
 * its requests first and writes the new state afterwards, while a direct write to CurrentState, a
 * sub-state change or a reset raises nothing. The fixture subscribes to both requests and stores
 * each as a line of text, so tests compare whole sequences and clear the list before the part they
 * measure. The last tests bring in the creature and the sleepwalker, whose death moves the world
 * to Losing.
 */
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/WorldState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.h"

using State = WorldState::State;
using Dog = PlayDogAnimationEventArgs::AnimationType;
using Clock = PlayClockAnimationEventArgs::ClockAnimation;

namespace {

// Records every request with the state that was current while its handler ran.
class WorldStateTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WorldState::PlayDogAnimation += engine::Delegate<engine::Object*, const PlayDogAnimationEventArgs&>::Callable(
            [this](engine::Object* sender, const PlayDogAnimationEventArgs& args) {
                // World state is static, so there is no object to name as the sender.
                EXPECT_EQ(nullptr, sender);
                // Builds lines such as "dog 0 in 3": animation value 0, requested while the
                // current state still had value 3.
                events.push_back("dog " + std::to_string(static_cast<int>(args.AniToPlay())) + " in " +
                                 std::to_string(static_cast<int>(WorldState::CurrentState)));
            });
        WorldState::PlayClockAnimation +=
            engine::Delegate<engine::Object*, const PlayClockAnimationEventArgs&>::Callable(
                [this](engine::Object* sender, const PlayClockAnimationEventArgs& args) {
                    EXPECT_EQ(nullptr, sender);
                    events.push_back("clock " + std::to_string(static_cast<int>(args.AnimationType())) + " in " +
                                     std::to_string(static_cast<int>(WorldState::CurrentState)));
                });
    }
    std::vector<std::string> events;
};

TEST_F(WorldStateTest, EachStateRaisesItsRequestsWhileTheOldStateIsCurrent) {
    struct Step {
        State state;
        std::vector<std::string> expected;
    };
    // Applied in order, so the number after "in" is the value of the previous row's state.
    // Playing, for example, is entered from ShortPause, which has value 5, and gives "dog 1 in 5"
    // and "clock 1 in 5". Losing asks for a clock animation but none from the dog.
    const Step steps[] = {
        {State::Intro, {}},
        {State::EarlyTutorial, {}},
        {State::TutorialPause, {}},
        {State::PrePlay, {"dog 0 in 3", "clock 0 in 3"}},
        {State::ShortPause, {"dog 1 in 4", "clock 1 in 4"}},
        {State::Playing, {"dog 1 in 5", "clock 1 in 5"}},
        {State::Losing, {"clock 2 in 6"}},
        {State::GameOver, {}},
        {State::Outro, {}},
        {State::YouWin, {}},
        {State::FadeOut, {}},
        {State::FadeIn, {}},
    };
    // Tracks the state left behind by each step, starting from whatever the fixture set, to
    // compare with PreviousState.
    State before = WorldState::CurrentState;
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.state));
        events.clear();
        WorldState::SetState(step.state);
        EXPECT_EQ(step.expected, events);
        EXPECT_EQ(step.state, WorldState::CurrentState);
        EXPECT_EQ(before, WorldState::PreviousState);
        before = step.state;
    }
}

TEST_F(WorldStateTest, TheSameStateAgainDoesNothing) {
    WorldState::SetState(State::ShortPause);
    WorldState::SetState(State::Playing);
    ASSERT_EQ(4u, events.size());  // Running twice, once per change
    events.clear();
    WorldState::SetState(State::Playing);
    EXPECT_TRUE(events.empty());
    // A repeated state must not overwrite this, or Playing would appear as its own predecessor.
    EXPECT_EQ(State::ShortPause, WorldState::PreviousState);
    EXPECT_EQ(State::Playing, WorldState::CurrentState);
}

TEST_F(WorldStateTest, PlainWritesAndSubStatesHaveNoEffects) {
    // Assigning the field bypasses SetState, so no request is raised and PreviousState keeps its
    // starting value.
    WorldState::CurrentState = State::Playing;
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(State::FadeIn, WorldState::PreviousState);
    // Set twice, as a repeated sub-state must be harmless too.
    WorldState::SetSubState(WorldState::SubState::OnTheWayToDestruction);
    WorldState::SetSubState(WorldState::SubState::OnTheWayToDestruction);
    EXPECT_EQ(WorldState::SubState::OnTheWayToDestruction, WorldState::CurrentSubState);
    EXPECT_EQ(State::Playing, WorldState::CurrentState);
    EXPECT_TRUE(events.empty());
}

TEST_F(WorldStateTest, AHandlerMayLeaveWhileTheRequestIsRaised) {
    int calls = 0;
    // Its address identifies the handler for removal; the value is of no interest.
    const int key = 0;
    using Handler = engine::Delegate<engine::Object*, const PlayDogAnimationEventArgs&>;
    WorldState::PlayDogAnimation += Handler::Callable(
        [&calls, &key](engine::Object*, const PlayDogAnimationEventArgs&) {
            ++calls;
            // Unsubscribes in the middle of the raise that is calling it, so the event has to cope
            // with its list of handlers changing during the call.
            WorldState::PlayDogAnimation -= Handler::AnyWithKey(&key);
        },
        &key);
    WorldState::SetState(State::PrePlay);
    WorldState::SetState(State::Playing);
    EXPECT_EQ(1, calls);
    // The fixture's recorder still receives the dog and clock requests of both changes, 2 * 2 = 4,
    // so the departing handler has not disturbed its neighbour.
    EXPECT_EQ(4u, events.size());
}

TEST_F(WorldStateTest, WithoutSubscribersOnlyTheStateChanges) {
    // This also removes the fixture's recorders, so the test can look at nothing but the states
    // themselves.
    WorldState::PlayDogAnimation.Clear();
    WorldState::PlayClockAnimation.Clear();
    WorldState::SetState(State::PrePlay);
    EXPECT_EQ(State::PrePlay, WorldState::CurrentState);
    EXPECT_EQ(State::FadeIn, WorldState::PreviousState);
}

TEST_F(WorldStateTest, ResetAllStatesRaisesNothingAndKeepsThePreviousState) {
    WorldState::SetState(State::Outro);
    WorldState::SetState(State::YouWin);
    WorldState::SetSubState(WorldState::SubState::OnTheWayToDestruction);
    PlayerState::SetState(PlayerState::State::Walking);
    // Makes the creature's previous state differ from the Idle that the reset brings, which is why
    // StateChanged() is true afterwards.
    PlayerState::previousState = PlayerState::State::Walking;
    PlayerState::SetState(PlayerState::InteractingState::PickedUpFish);
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);  // also enters Losing
    // The sleepwalker's death put the world into Losing, so returning to YouWin makes Losing the
    // previous state, the value expected to outlast the reset.
    WorldState::SetState(State::YouWin);
    events.clear();

    WorldState::ResetAllStates();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(State::FadeIn, WorldState::CurrentState);
    EXPECT_EQ(State::Losing, WorldState::PreviousState);
    EXPECT_EQ(WorldState::SubState::None, WorldState::CurrentSubState);
    EXPECT_EQ(PlayerState::State::Idle, PlayerState::CurrentState());
    EXPECT_TRUE(PlayerState::StateChanged());  // the previous body state is left to the creature's bookkeeping
    // The interaction is not part of the reset: the fish picked up above is still recorded.
    EXPECT_EQ(PlayerState::InteractingState::PickedUpFish, PlayerState::CurrentInteractingState());
    EXPECT_EQ(SleepwalkerState::State::Idle, SleepwalkerState::CurrentState);
    EXPECT_EQ(SleepwalkerState::State::Spawning, SleepwalkerState::PreviousState);
}

TEST_F(WorldStateTest, SleepwalkerDeathEntersLosingOnce) {
    std::vector<std::pair<int, int>> changes;
    SleepwalkerState::StateChanged +=
        engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>::Callable(
            [&changes](engine::Object*, const SleepwalkerStateChangedEventArgs& args) {
                changes.emplace_back(static_cast<int>(args.PreviousState), static_cast<int>(args.CurrentState));
            });
    WorldState::SetState(State::Playing);
    // Written directly so that it is not announced as a change. It provides the 2 in the expected
    // pair {2, 5}.
    SleepwalkerState::CurrentState = SleepwalkerState::State::Walking;
    events.clear();

    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    // The second death is ignored, which leaves one announced change and one clock request.
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    EXPECT_EQ(State::Losing, WorldState::CurrentState);
    EXPECT_EQ((std::vector<std::string>{"clock 2 in 6"}), events);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 5}}), changes);

    // In the first level a repeated state counts as a change.
    SleepwalkerState::isLevelOne = true;
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    // The added pair {5, 5} has Dead on both sides, as the state did not actually move.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 5}, {5, 5}}), changes);
}

}  // namespace
