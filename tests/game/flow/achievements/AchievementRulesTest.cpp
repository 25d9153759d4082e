/*
 * Each test plays through level loads and game events and then counts what reached a recorder
 * installed in place of the real achievement back end. The rules keep their progress in static
 * members of AchievementUnlocker, some of it cleared by a level load and some carried across
 * levels, so the fixture resets them around each test. Enter loads a level and runs one frame for
 * the rules to react, and AdvanceRealTime moves the virtual clock for rules that measure real
 * time. Tests must keep that order of load, event and check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/AchievementFixture.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/achievements/SmartGuyAchievementDisabler.h"
#include "game/flow/director/TimeManager.h"

namespace {

using A = AchievementType;
using achievementtest::RecordingAchievements;

// The game's scenes with the director in the main menu and the achievements going to a recorder.
class AchievementRulesTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Static values outlive a test, so they are reset before the menu starts;
        // openSesameGranted is a separate static of SceneManager and is cleared by hand.
        AchievementUnlocker::ResetStatics();
        SceneManager::openSesameGranted = false;
        director = StartInMenu();
        recorder = achievementtest::InstallRecorder();
    }
    void TearDown() override {
        AchievementUnlocker::ResetStatics();
        FlowTest::TearDown();
    }
    // Loads a level and lets the rules take the load in.
    void Enter(int worldID, int levelID) {
        EnterLevel(director, worldID, levelID);
        Frames(1);
    }
    // Counts over the whole recorded list, so the result is a running total for the test unless
    // the test clears the list itself.
    int Grants(A type) const {
        return static_cast<int>(std::count(recorder->grants.begin(), recorder->grants.end(), type));
    }
    static void AdvanceRealTime(double seconds) {
        // The cast to a reference throws std::bad_cast if the runtime does not run on a
        // VirtualClock. The frame that follows lets the game see the jump as one long frame.
        dynamic_cast<engine::VirtualClock&>(engine::Runtime::Get().GetClock()).Advance(seconds);
        engine::Runtime::Get().Frame();
    }

    SceneManager* director = nullptr;
    RecordingAchievements* recorder = nullptr;
};

TEST_F(AchievementRulesTest, TheFifthRetryInARowOfOneLevelCounts) {
    Enter(0, 3);
    // A retry is the counter call followed by a load of the same level. Four of them stay one
    // short of the fifth.
    for (int i = 0; i < 4; ++i) {
        AchievementUnlocker::IncreaseRetryAmount();
        Enter(0, 3);
    }
    Enter(0, 5);  // another level: the count starts again
    // With the first four this makes eight retries, so the zero below proves that the change of
    // level restarted the count. The next call is the fifth for level 5 and grants at once,
    // without a load.
    for (int i = 0; i < 4; ++i) {
        AchievementUnlocker::IncreaseRetryAmount();
        Enter(0, 5);
    }
    EXPECT_EQ(0, Grants(A::IfAtFirstYouDontSucceed));
    AchievementUnlocker::IncreaseRetryAmount();
    EXPECT_EQ(1, Grants(A::IfAtFirstYouDontSucceed));
}

TEST_F(AchievementRulesTest, TheSpeedRunHoldsWhileEveryLoadIsTheSameOrTheNextLevel) {
    struct Step {
        int world, level;
        bool speedrun;
    };
    // A repeat of level 1 keeps the run, the jump from 1 to 3 breaks it, and entering world 0,
    // level 0 starts a new one even after a break.
    const Step steps[] = {
        {0, 0, true},   {0, 1, true}, {0, 1, true}, {0, 3, false}, {0, 0, true},  // a new start
        {0, 14, false}, {0, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "W" << s.world << "L" << s.level);
        Enter(s.world, s.level);
        EXPECT_EQ(s.speedrun, AchievementUnlocker::unlockSpeedrun);
    }
    // From the first world's last level only the second world's first level follows.
    Enter(0, 14);
    // Jumping to level 14 has just broken the run, so the flag is set by hand to test the step out
    // of that level alone.
    AchievementUnlocker::unlockSpeedrun = true;
    Enter(1, 0);
    EXPECT_TRUE(AchievementUnlocker::unlockSpeedrun);
    Enter(1, 14);  // not next
    EXPECT_FALSE(AchievementUnlocker::unlockSpeedrun);
    Enter(0, 14);
    AchievementUnlocker::unlockSpeedrun = true;
    Enter(2, 0);
    EXPECT_FALSE(AchievementUnlocker::unlockSpeedrun);
}

TEST_F(AchievementRulesTest, TheSpeedRunIsGrantedWithinItsTimeOnCompletingTheSecondWorld) {
    Enter(0, 0);
    const float start = AchievementUnlocker::speedrunStartTime;
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), start, 0.1f);
    AchievementUnlocker::CheckSpeedrun();
    EXPECT_EQ(1, Grants(A::Speedrunner));
    // The start time is unchanged, so at least 2700 s (45 minutes) have now passed and the check
    // grants nothing more.
    AdvanceRealTime(2700.0);
    AchievementUnlocker::CheckSpeedrun();
    EXPECT_EQ(1, Grants(A::Speedrunner));
    // Here the time is fresh again and just the flag is false, which shows that both conditions
    // are needed.
    AchievementUnlocker::unlockSpeedrun = false;
    AchievementUnlocker::speedrunStartTime = engine::Time::RealtimeSinceStartup();
    AchievementUnlocker::CheckSpeedrun();
    EXPECT_EQ(1, Grants(A::Speedrunner));
}

TEST_F(AchievementRulesTest, FastForwardStretchesCloseAfterAReportWaitForTheNext) {
    Enter(0, 1);
    // Moves the clock to about 100 s, so the stretches below start at about 100, 103 and 110 s.
    AdvanceRealTime(100.0 - engine::Time::RealtimeSinceStartup());
    // One stretch of fast forward, with its length in real seconds: the clock jumps and a frame
    // runs while the flag is on.
    const auto stretch = [&](double length) {
        TimeManager::SetFastForward(true);
        AdvanceRealTime(length);
        TimeManager::SetFastForward(false);
    };
    stretch(2.0);  // starts more than 5 s after the last report (none): reported
    AdvanceRealTime(1.0);
    stretch(3.0);  // starts 3 s after the last reported start: buffered
    AdvanceRealTime(4.0);
    stretch(3.0);  // 10 s after: reported with the buffer
    // Two reports for three stretches. An amount is the length divided by 3: the first is 2 / 3,
    // and the second joins the buffered 3 s with its own 3 s, so 6 / 3 = 2.
    ASSERT_EQ(2u, recorder->increments.size());
    EXPECT_EQ(A::TheButtonIsStuck, recorder->increments[0].first);
    EXPECT_NEAR(2.0f / 3.0f, recorder->increments[0].second, 0.02f);
    EXPECT_NEAR(2.0f, recorder->increments[1].second, 0.02f);

    // The gap puts the next start well past the 5 s limit, so the 30 s are reported at once as 30
    // / 3 = 10.
    AdvanceRealTime(20.0);
    stretch(30.0);
    EXPECT_NEAR(10.0f, recorder->increments.back().second, 0.02f);
    // Outside a level fast forward counts nothing.
    director->LoadMenu();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    AdvanceRealTime(20.0);
    stretch(30.0);
    // Still the two early reports and the one of 30 s.
    EXPECT_EQ(3u, recorder->increments.size());
}

TEST_F(AchievementRulesTest, TheTenthFallToDeathOfOneSceneLoadCounts) {
    Enter(0, 4);
    // Walking comes first so that each fall is a new change into FallingToDeath.
    const auto fall = [] {
        SleepwalkerState::SetState(SleepwalkerState::State::Walking);
        SleepwalkerState::SetState(SleepwalkerState::State::FallingToDeath);
    };
    for (int i = 0; i < 9; ++i) fall();
    Enter(0, 4);  // a new load starts the count again
    // Eighteen falls in total but nine since the load, hence no grant yet; the tenth grants, and
    // the eleventh does not grant again.
    for (int i = 0; i < 9; ++i) fall();
    EXPECT_EQ(0, Grants(A::GroundhogNight));
    fall();
    EXPECT_EQ(1, Grants(A::GroundhogNight));
    fall();
    EXPECT_EQ(1, Grants(A::GroundhogNight));
}

TEST_F(AchievementRulesTest, EveryHazardOnceInARunWakesADogAWhale) {
    using H = ADogAWhaleAchievementType;
    // Four calls but three different hazards, as the second Dog adds nothing. Hole is still
    // missing.
    for (H hazard : {H::Dog, H::Dog, H::Whale, H::Clock}) AchievementUnlocker::UpdateADogAWhaleAchievement(hazard);
    Enter(0, 2);  // the flags carry across levels
    EXPECT_EQ(0, Grants(A::ADogAWhale));
    AchievementUnlocker::UpdateADogAWhaleAchievement(H::Hole);
    AchievementUnlocker::UpdateADogAWhaleAchievement(H::Dog);
    EXPECT_EQ(1, Grants(A::ADogAWhale));
    // 15 has the four lowest bits set (1 + 2 + 4 + 8), and the repeated Dog leaves it unchanged.
    EXPECT_EQ(15, AchievementUnlocker::aDogAWhaleProgress);
}

TEST_F(AchievementRulesTest, OneObjectOnlyAndNoShortcutAreCheckedInTheirLevels) {
    int apple = 0;
    int pear = 0;
    Enter(0, 7);
    // The rule tells objects apart by address, so plain local integers can stand for them. Three
    // uses of the same address count as one object.
    for (int i = 0; i < 3; ++i) AchievementUnlocker::UpdateConservingYourResourcesApple(&apple);
    AchievementUnlocker::CheckConservingYourResourcesAchievement();
    EXPECT_EQ(1, Grants(A::ConservingYourResources));
    // A second address ends the chance until the next load.
    AchievementUnlocker::UpdateConservingYourResourcesApple(&pear);
    AchievementUnlocker::CheckConservingYourResourcesAchievement();
    EXPECT_EQ(1, Grants(A::ConservingYourResources));
    Enter(0, 7);  // possible again after a load
    // No object has been used since the load, and that is accepted too.
    AchievementUnlocker::CheckConservingYourResourcesAchievement();
    EXPECT_EQ(2, Grants(A::ConservingYourResources));

    Enter(1, 7);
    engine::GameObject* sleepwalker = engine::GameObject::Create("Rir");
    sleepwalker->tag = "Sleepwalker";
    engine::Collider* collider = sleepwalker->AddComponent<engine::BoxCollider>();
    engine::GameObject* area = engine::GameObject::Create("Shortcut");
    SmartGuyAchievementDisabler* disabler = area->AddComponent<SmartGuyAchievementDisabler>();
    engine::GameObject* other = engine::GameObject::Create("Deriz");
    other->tag = "Player";
    // The trigger is called directly, so no physics step is needed. A collider whose object is
    // tagged Player does not spoil the achievement; the one tagged Sleepwalker below does.
    disabler->OnTriggerEnter(other->AddComponent<engine::BoxCollider>());
    AchievementUnlocker::CheckSmartGuyAchievement();
    EXPECT_EQ(1, Grants(A::SmartGuyHuh));
    disabler->OnTriggerEnter(collider);
    AchievementUnlocker::CheckSmartGuyAchievement();
    EXPECT_EQ(1, Grants(A::SmartGuyHuh));
    // Not in its level.
    Enter(1, 6);
    AchievementUnlocker::CheckSmartGuyAchievement();
    EXPECT_EQ(1, Grants(A::SmartGuyHuh));
}

TEST_F(AchievementRulesTest, TimeInALevelAndTheClockAt1337) {
    int hour = 12;
    // The lambda holds hour by reference, so changing the variable later changes the time the rule
    // reads. The minute stays at 37.
    AchievementUnlocker::localClock = [&](int& h, int& m) {
        h = hour;
        m = 37;
    };
    Enter(0, 1);
    // At 0.25 s a frame, the 5 s below take 20 frames, and the 5 * 4 + 2 = 22 frames after the
    // hour changes last 5.5 s, just over one check interval.
    dynamic_cast<engine::VirtualClock&>(engine::Runtime::Get().GetClock()).SetFrameLength(0.25);
    RunSeconds(20.0f / 4.0f);
    EXPECT_EQ(0, Grants(A::Elitist));
    hour = 13;
    Frames(5 * 4 + 2);  // the next check, at most 5 s of level time later
    EXPECT_EQ(1, Grants(A::Elitist));
    EXPECT_TRUE(AchievementUnlocker::elitistTriggered);
    Frames(100);
    EXPECT_EQ(1, Grants(A::Elitist));

    EXPECT_EQ(0, Grants(A::GrownAttached));
    while (engine::Time::TimeSinceLevelLoad() <= 600.0f) Frames(1);
    // The loop stops once level time has passed 600 s; one more frame makes sure the rule has run
    // with that time.
    Frames(1);
    EXPECT_EQ(1, Grants(A::GrownAttached));
    Frames(10);
    EXPECT_EQ(1, Grants(A::GrownAttached));
}

TEST_F(AchievementRulesTest, CompletionsGrantTheirAchievements) {
    struct Case {
        int world, level;
        std::vector<A> grants;
    };
    const std::vector<Case> cases = {
        {0, 2, {A::UnderstandingTheBasics}},
        {0, 14, {A::DeeperIntoTheDream}},
        {1, 14, {A::Ulorra}},
        {2, 0, {A::OpenSesame}},
        {3, 4, {}},  // OpenSesame once per run
        {0, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "W" << c.world << "L" << c.level);
        Enter(c.world, c.level);
        // Loading may add grants of its own, so the list is emptied to compare exactly what the
        // completion grants, including its order.
        recorder->grants.clear();
        ASSERT_TRUE(director->MarkAsComplete());
        EXPECT_EQ(c.grants, recorder->grants);
    }
    // The last open level of a HARD world completes it.
    for (::Level& level : director->GetWorld(2)->Levels)
        if (!level.IsLevel(2, 3)) level.State = ::Level::LevelState::Complete;
    // The other levels of world 2 were set to Complete directly, without MarkAsComplete, so
    // finishing this one is what completes the world.
    Enter(2, 3);
    recorder->grants.clear();
    director->MarkAsComplete();
    EXPECT_EQ(std::vector<A>{A::HaveWeBeenHereBefore}, recorder->grants);
}

}  // namespace
