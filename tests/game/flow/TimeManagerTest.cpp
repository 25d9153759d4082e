/*
 * These tests drive the static interface of TimeManager through its three flags (menu pause,
 * tutorial pause, fast forward) and check what follows on the engine's shared clock. The flags are
 * kept apart and combined into one state, which sets the time scale and the pitch. The manager
 * lives on a scene object that the first use creates, so destroying that object or loading a scene
 * ends its state, and the next use starts again from Normal.
 */
#include "game/flow/TimeManager.h"

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "engine/core/Time.h"

using engine::Time;
using TState = TimeManager::State;

namespace {

class TimeManagerTest : public gametest::GameTest {};

TEST_F(TimeManagerTest, FirstUseMakesTheSceneObject) {
    // This lookup has to come before the first TimeManager call, because the IsPaused call below
    // already creates the object.
    EXPECT_EQ(nullptr, engine::GameObject::Find("TimeManager"));
    EXPECT_FALSE(TimeManager::IsPaused());
    engine::GameObject* object = engine::GameObject::Find("TimeManager");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(object->GetComponent<TimeManager>(), TimeManager::Instance());
    EXPECT_EQ(TState::Normal, TimeManager::CurrentState());
    EXPECT_EQ(1.0f, Time::TimeScale());
    EXPECT_EQ(0.02f, Time::FixedDeltaTime());
}

TEST_F(TimeManagerTest, FlagsDecideStateScaleAndPitchWithPauseWinning) {
    struct Case {
        bool menuPause, tutorialPause, fastForward;
        TState state;
        float scale, pitch;
    };
    const Case cases[] = {
        {false, false, false, TState::Normal, 1.0f, 1.0f},
        {false, false, true, TState::FastForward, 6.0f, 2.0f},
        {true, false, false, TState::Paused, 0.0f, 1.0f},
        {false, true, false, TState::Paused, 0.0f, 1.0f},
        {true, false, true, TState::Paused, 0.0f, 1.0f},
        {false, true, true, TState::Paused, 0.0f, 1.0f},
        {true, true, true, TState::Paused, 0.0f, 1.0f},
        {false, false, true, TState::FastForward, 6.0f, 2.0f},
        {false, false, false, TState::Normal, 1.0f, 1.0f},
    };
    // The rows run in order on one manager, so each also tests the change from the row before.
    // Going from row seven to row eight, both pauses drop while fast forward stays on, and the
    // scale goes from 0 to 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menuPause << c.tutorialPause << c.fastForward);
        TimeManager::SetMenuPause(c.menuPause);
        TimeManager::SetTutorialPause(c.tutorialPause);
        TimeManager::SetFastForward(c.fastForward);
        EXPECT_EQ(c.state, TimeManager::CurrentState());
        EXPECT_EQ(c.state == TState::Paused, TimeManager::IsPaused());
        EXPECT_EQ(c.scale, Time::TimeScale());
        EXPECT_EQ(c.pitch, TimeManager::Pitch());
        // The fixed step stays at 0.02 in each state; only the time scale changes.
        EXPECT_EQ(0.02f, Time::FixedDeltaTime());
        EXPECT_EQ(c.menuPause, TimeManager::MenuPause());
        EXPECT_EQ(c.tutorialPause, TimeManager::TutorialPause());
        EXPECT_EQ(c.fastForward, TimeManager::FastForward());
    }
}

TEST_F(TimeManagerTest, FastForwardSwitchedOnDuringPauseWaitsForTheResume) {
    TimeManager::SetMenuPause(true);
    TimeManager::SetFastForward(true);
    EXPECT_EQ(TState::Paused, TimeManager::CurrentState());
    EXPECT_EQ(0.0f, Time::TimeScale());
    TimeManager::SetMenuPause(false);
    EXPECT_EQ(TState::FastForward, TimeManager::CurrentState());
    EXPECT_EQ(6.0f, Time::TimeScale());
}

TEST_F(TimeManagerTest, PauseStopsGameTimeButNotRealTime) {
    TimeManager::SetMenuPause(true);
    Frames(1);
    const float game = Time::Now();
    const float real = Time::RealtimeSinceStartup();
    Frames(30);
    EXPECT_EQ(game, Time::Now());
    // Real time must gain more than 0.4 s over the 30 frames, which holds if a frame averages over
    // 13.3 ms.
    EXPECT_GT(Time::RealtimeSinceStartup(), real + 0.4f);
}

TEST_F(TimeManagerTest, DestroyingTheManagerPutsTheClockBack) {
    TimeManager::SetMenuPause(true);
    ASSERT_EQ(0.0f, Time::TimeScale());
    engine::Object::Destroy(TimeManager::Instance()->GetGameObject());
    // The scale is read before TimeManager is used again, since that use would create a new
    // manager and hide whether the old one restored the clock.
    Frames(1);
    EXPECT_EQ(1.0f, Time::TimeScale());
    // The next use makes a fresh manager in Normal.
    EXPECT_FALSE(TimeManager::IsPaused());
    EXPECT_FALSE(TimeManager::MenuPause());
}

TEST_F(TimeManagerTest, ASceneLoadStartsTheNextSceneInNormal) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["Menu"] = [](engine::Scene&) {};
    source->scenes["Level"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Menu"));
    TimeManager::SetFastForward(true);
    ASSERT_EQ(6.0f, Time::TimeScale());
    // The id is noted before the load, because the load replaces the manager and a new object
    // could be given the old address.
    const int oldId = TimeManager::Instance()->GetInstanceID();
    engine::Scenes::Load("Level");
    Frames(1);
    EXPECT_EQ(1.0f, Time::TimeScale());
    EXPECT_NE(oldId, TimeManager::Instance()->GetInstanceID());
    EXPECT_EQ(TState::Normal, TimeManager::CurrentState());
    EXPECT_FALSE(TimeManager::FastForward());
}

}  // namespace
