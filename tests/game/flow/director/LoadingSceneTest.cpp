#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/director/InitializeGame.h"
#include "game/ui/input/ControllerHandler.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace {

using engine::LogLevel;
using flowtest::FlowTest;
using LoadState = LoadNextLevel::LoadState;

class LoadingSceneTest : public FlowTest {
protected:
    LoadNextLevel* Driver() { return engine::FindObjectOfType<LoadNextLevel>(); }

    // The loading scene on its way to a target whose file is broken, one frame in (its load started); null when
    // it never got there.
    LoadNextLevel* LoadBrokenTarget() {
        source->broken.insert("Broken");
        SceneManager* director = StartInMenu();
        director->TargetScene = "Broken";
        director->LoadLoading();
        if (!RunUntilScene("Load")) return nullptr;
        Frames(1);
        LoadNextLevel* driver = Driver();
        return driver && driver->loadOperation ? driver : nullptr;
    }
};

TEST_F(LoadingSceneTest, ActivationIsAllowedTheDelayAfterTheLoadIsReady) {
    for (float delay : {0.5f, 0.0f}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        loadDelay = delay;
        SceneManager* director = StartInMenu();
        director->LoadCredits();
        ASSERT_TRUE(RunUntilScene("Load"));
        Frames(1);  // the driver's first frame starts the target's load
        LoadNextLevel* driver = Driver();
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(driver->loadOperation, nullptr);
        // The bar goes with the loading scene, possibly inside the loop below.
        engine::Ref<ProgressBar> bar = driver->progressBar.Get();
        ASSERT_NE(bar.Get(), nullptr);

        ASSERT_TRUE(RunUntil([&] { return driver->state == LoadState::Delaying; }, FrameCount(10)));
        // The engine holds the load at 0.9, which the bar shows as full.
        EXPECT_FLOAT_EQ(driver->loadOperation->Progress(), 0.9f);
        EXPECT_FLOAT_EQ(bar->targetProgress, 1.0f);
        EXPECT_FALSE(driver->loadOperation->AllowSceneActivation());
        const float ready = engine::Time::RealtimeSinceStartup();
        float shown = bar->progress;

        int framesUntilAllowed = 0;
        // The driver goes with the loading scene too; the operation outlives it.
        std::shared_ptr<engine::AsyncOperation> operation = driver->loadOperation;
        while (!operation->AllowSceneActivation() && framesUntilAllowed < 100) {
            Frames(1);
            ++framesUntilAllowed;
            if (!bar) break;
            EXPECT_GE(bar->progress, shown);  // the bar only rises
            shown = bar->progress;
        }
        EXPECT_GE(engine::Time::RealtimeSinceStartup() - ready, delay);
        EXPECT_LE(framesUntilAllowed, static_cast<int>(delay * 60.0f) + 1);
        if (delay == 0.0f) {
            EXPECT_EQ(framesUntilAllowed, 1);
        }
        if (delay > 0.0f) {
            EXPECT_GT(shown, 0.0f);
        }
        ASSERT_TRUE(RunUntilScene("End Scene", FrameCount(10)));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "failed"));
    }
}

// A target whose file is broken: its load ends as failed at once, so the bar is full without the fail-safe's wait,
// and after the error time the failure is reported once and the run ends.
TEST_F(LoadingSceneTest, ABrokenTargetIsReportedOnceAndEndsTheRun) {
    LoadNextLevel* driver = LoadBrokenTarget();
    ASSERT_NE(driver, nullptr);
    Frames(2);
    EXPECT_TRUE(driver->loadOperation->IsFailed());
    EXPECT_NE(driver->state, LoadState::Loading);
    EXPECT_FLOAT_EQ(driver->progressBar->targetProgress, LoadNextLevel::FAIL_SAFE_PROGRESS_ASSUMPTION);
    RunSeconds(19.0f);
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunSeconds(2.0f);
    EXPECT_EQ(log.Count("Loading Broken failed."), 1);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// A target that never arrives (a load that never ends): after 43 s it is taken as ready (bar at 0.975), activation
// is allowed, and 20 s later the watchdog reports it. Found with activation taken back, it allows it again first.
TEST_F(LoadingSceneTest, TheWatchdogEndsTheRunWhenTheTargetNeverArrives) {
    LoadNextLevel* driver = LoadBrokenTarget();
    ASSERT_NE(driver, nullptr);
    // The engine ends every load it starts, so the one that never ends is a stand-in.
    driver->loadOperation = std::make_shared<engine::AsyncOperation>();

    RunSeconds(42.5f);
    EXPECT_EQ(driver->state, LoadState::Loading);
    RunSeconds(1.0f);
    EXPECT_NE(driver->state, LoadState::Loading);
    EXPECT_FLOAT_EQ(driver->progressBar->targetProgress, LoadNextLevel::FAIL_SAFE_PROGRESS_ASSUMPTION);
    ASSERT_TRUE(RunUntil([&] { return driver->state == LoadState::Done; }, Seconds(1)));
    EXPECT_TRUE(driver->loadOperation->AllowSceneActivation());

    driver->loadOperation->SetAllowSceneActivation(false);
    RunSeconds(20.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene activation for Broken failed."));
    EXPECT_TRUE(driver->loadOperation->AllowSceneActivation());
    EXPECT_FALSE(engine::Application::QuitRequested());

    RunSeconds(20.1f);
    EXPECT_EQ(log.Count("Loading Broken failed."), 1);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(LoadingSceneTest, WithoutALoadTheWatchdogAsksForTheMainMenuOnce) {
    SceneManager* director = StartInMenu();
    director->LoadLoading();  // no target
    ASSERT_TRUE(RunUntilScene("Load"));
    Frames(1);
    EXPECT_EQ(Driver()->loadOperation, nullptr);
    RunSeconds(20.0f);
    EXPECT_EQ(ActiveName(), "Load");
    ASSERT_TRUE(RunUntilScene("MainMenu", FrameCount(200)));
    EXPECT_EQ(log.Count("Loading unknown scene failed."), 1);
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "Load", "MainMenu"}));
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(LoadingSceneTest, LeavingTheLoadingSceneShowsTheCursorAgainWhenItWasVisible) {
    SceneManager* director = StartInMenu();
    engine::Cursor::SetVisible(true);
    director->LoadMenu();
    ASSERT_TRUE(RunUntilScene("Load"));
    Frames(1);
    EXPECT_FALSE(engine::Cursor::Visible());
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_TRUE(engine::Cursor::Visible());
}

class StartUpTest : public FlowTest {};

TEST_F(StartUpTest, TheStartComponentAppliesTheSettingsThenLoadsTheSplashScreen) {
    struct Case {
        const char* name;
        bool storeAudio;
        int audio;
        bool soundAfter;
    };
    for (const Case& c :
         {Case{"audio absent", false, 0, true}, Case{"audio off", true, 0, false}, Case{"audio on", true, 1, true}}) {
        SCOPED_TRACE(c.name);
        engine::PreferenceStore::Reset();
        AudioManager::active = true;
        if (c.storeAudio) engine::PreferenceStore::SetInt(InitializeGame::AUDIO_KEY, c.audio);
        engine::PreferenceStore::SetInt(InitializeGame::VIRTUAL_CONTROLLER_KEY, 1);
        NewRun();
        source->scenes["Initialize"] = [](engine::Scene& scene) {
            testsupport::BuildObject(scene, "InitializeGame")->AddComponent<InitializeGame>()->waitFrames = 3;
        };
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Initialize"));
        visited.clear();
        Frames(2);
        EXPECT_EQ(ActiveName(), "Initialize");
        EXPECT_EQ(AudioManager::active, c.soundAfter);
        EXPECT_TRUE(ControllerHandler::useVirtualJoystick);
        EXPECT_FALSE(engine::Cursor::Visible());
        Frames(1);
        EXPECT_EQ(visited, (std::vector<std::string>{"SplashScreen"}));
        EXPECT_FALSE(log.Contains("Level change was unexpected."));
        ControllerHandler::useVirtualJoystick = false;
    }
}

}  // namespace
