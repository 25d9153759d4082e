/*
 * These tests run the game's real scene files with the engine started as in the executable, and
 * follow the names of loaded scenes from the start scene through menu, cutscene and level. Scene
 * changes take many frames, so a test asks for a change, runs frames until the wanted scene is
 * active or a limit is reached, and then compares the recorded route. Progress goes to a folder
 * made for each test, which lets one test stop the engine and start it again on the same data.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/saves/PersistenceManager.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace {

using engine::LogLevel;

// The game's own scene files, from the start scene on, on a fresh data folder.
class GameScenesTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The process id and the test name keep the folders of different tests and processes
        // apart.
        dir =
            std::filesystem::temp_directory_path() / ("ulorra-scenes-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The engine stops before the folder is deleted, so nothing is still using the files.
        engine::StopEngine();
        FlowTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // What the executable does before its first frame.
    void StartGame() {
        // A gtest ASSERT needs a function returning void, and on failure it leaves just this
        // helper.
        ASSERT_TRUE(gametest::StartGameEngine(dir));
        // One recorder: the fixture's own is replaced (different lambdas under one key are separate handlers).
        using Handler = engine::Delegate<engine::Scene*, engine::LoadSceneMode>;
        // A test may call StartGame twice, so a handler left from before is removed first;
        // otherwise a scene name could be recorded twice.
        engine::Scenes::SceneLoaded().Unsubscribe(Handler::AnyWithKey(this));
        engine::Scenes::SceneLoaded().Subscribe(Handler::Callable(
            [this](engine::Scene* scene, engine::LoadSceneMode) { visited.push_back(scene->Name()); }, this));
    }
    std::filesystem::path dir;
};

TEST_F(GameScenesTest, TheGameStartsPlaysALevelAndKeepsItsProgress) {
    StartGame();
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Initialize"));
    // The launcher shows after the splash; Return leaves it.
    auto launcherShown = [] {
        // There is no view until the launcher's scene objects exist, and the null check makes that
        // count as not shown.
        auto* view = engine::FindObjectOfType<Corvane::Launcher::LauncherView>();
        return view && view->IsShown();
    };
    // Load is accepted as well, because the game may go on without showing the launcher. In that
    // case the key press is skipped.
    ASSERT_TRUE(RunUntil([&] { return launcherShown() || ActiveName() == "Load"; }, Seconds(10)));
    if (launcherShown()) {
        engine::Input::QueueKey(engine::KeyCode::Return, true);
        // The key stays down for two frames so that the game can see the press before the release.
        Frames(2);
        engine::Input::QueueKey(engine::KeyCode::Return, false);
    }
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "Load"; }, FrameCount(400)));
    // The loading scene's bar rises while the menu loads.
    Frames(2);
    ProgressBar* bar = engine::FindObjectOfType<ProgressBar>();
    // The bar belongs to the loading scene, so it is read only before the wait for the main menu
    // below.
    ASSERT_NE(bar, nullptr);
    float shown = bar->progress;
    Frames(20);
    EXPECT_GT(bar->progress, shown);
    // The target is already full while the visible value is still climbing towards it.
    EXPECT_FLOAT_EQ(bar->targetProgress, 1.0f);
    ASSERT_TRUE(RunUntilScene("MainMenu", FrameCount(200)));
    EXPECT_EQ(visited, (std::vector<std::string>{"Initialize", "SplashScreen", "Load", "MainMenu"}));

    SceneManager* director = SceneManager::Instance();
    visited.clear();
    director->LoadLevel(0, 0);
    ASSERT_TRUE(RunUntilScene("W1 01 - Basic intro", FrameCount(800)));  // the cutscene's flight runs for 7.5 s
    // The first level has a cutscene, so the way there passes the loading scene twice.
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "CutScene01", "Load", "W1 01 - Basic intro"}));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(0, 0));
    // The cutscene's slam-sound object is kept for the run, for the faders' forced fade-outs.
    EXPECT_FALSE(log.Contains("Missing EyeSlamSound"));
    EXPECT_NE(engine::GameObject::Find("EyeSlamSound"), nullptr);
    // The level's fader brings it in.
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::Intro; }, Seconds(2)));

    visited.clear();
    director->ReloadCurrentLevel();
    ASSERT_TRUE(RunUntilScene("W1 01 - Basic intro", FrameCount(200)));
    // A reload goes straight back to the level and does not repeat the cutscene.
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "W1 01 - Basic intro"}));

    ASSERT_TRUE(director->MarkAsComplete());
    director->LoadMenu();
    ASSERT_TRUE(RunUntilScene("MainMenu", FrameCount(200)));
    // By the time the menu is reached, the completion has been saved; the second run below depends
    // on that.
    EXPECT_FALSE(director->SaveDirty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains("Level change was unexpected."));

    // A new run on the same data folder.
    engine::StopEngine();
    // SetUp made the folder once for the test, so this start finds the progress saved by the first
    // run.
    StartGame();
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Initialize"));
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "SplashScreen"; }, FrameCount(10)));
    // The director is fetched again because the pointer from the first run ended with that engine.
    director = SceneManager::Instance();
    // Completing the first level opened the second and no more.
    EXPECT_TRUE(director->GetLevel(0, 0)->IsComplete());
    EXPECT_TRUE(director->GetLevel(0, 1)->IsOpen());
    EXPECT_TRUE(director->GetLevel(0, 2)->IsLocked());
    EXPECT_FALSE(director->SaveDirty());
}

TEST_F(GameScenesTest, TheNextLevelChoiceOfALevelSceneAdvances) {
    StartGame();
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("MainMenu"));
    SceneManager* director = SceneManager::Instance();
    director->LoadLevel(2, 3);
    // World 2 is the HARD form of the first world and uses the same scene names, so its level 3
    // loads the scene called W1 04. That level has no cutscene and is reached directly.
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro", FrameCount(200)));
    EXPECT_TRUE(SceneManager::IsHard());
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::Intro; }, Seconds(2)));
    ASSERT_TRUE(director->MarkAsComplete());
    visited.clear();
    // Setting this state is enough to move on: no load is requested here, yet the game goes
    // through the loading scene to level 4 of the same HARD world.
    WorldState::SetState(WorldState::State::FadeOut);
    ASSERT_TRUE(RunUntilScene("W1 05 - filler", Seconds(5)));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "W1 05 - filler"}));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(2, 4));
}

}  // namespace
