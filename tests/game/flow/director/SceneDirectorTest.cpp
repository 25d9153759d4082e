#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "engine/platform/PreferenceStore.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/saves/PersistenceManager.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;

namespace {

using engine::LogLevel;
using flowtest::FlowTest;
using State = SceneManager::SceneState;

class SceneDirectorTest : public FlowTest {};

TEST_F(SceneDirectorTest, LevelOneFromTheMenuPassesItsCutsceneAndARestartSkipsIt) {
    SceneManager* director = StartInMenu();
    Level* level = director->GetLevel(0, 0);
    director->LoadLevel(0, 0);
    EXPECT_EQ(director->TargetLevel, level);
    EXPECT_EQ(director->CurrentSceneState, State::LoadCutscene);

    ASSERT_TRUE(RunUntilScene("CutScene01"));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "CutScene01"}));
    EXPECT_EQ(director->CurrentSceneState, State::CutScene);
    EXPECT_EQ(director->TargetLevel, level);

    // The cutscene's end.
    director->LoadNextLevel();
    ASSERT_TRUE(RunUntilScene("W1 01 - Basic intro"));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "CutScene01", "Load", "W1 01 - Basic intro"}));
    EXPECT_EQ(director->CurrentSceneState, State::Level);
    EXPECT_EQ(director->CurrentLevel(), level);
    EXPECT_EQ(director->TargetLevel, nullptr);

    visited.clear();
    director->ReloadCurrentLevel();
    ASSERT_TRUE(RunUntilScene("W1 01 - Basic intro"));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "W1 01 - Basic intro"}));
    EXPECT_EQ(director->CurrentLevel(), level);
    EXPECT_FALSE(log.Contains("Level change was unexpected."));
}

// The loading scene's first frame starts the level's load; its loaded notification came before that frame, so
// the director still owns the change when the level arrives and keeps the HARD level it chose. Were the
// notification to come after the first frame, the level would arrive unannounced and be looked up by name,
// which always gives the normal world's level.
TEST_F(SceneDirectorTest, AHardLevelLoadsAsItsHardWorld) {
    SceneManager* director = StartInMenu();
    director->LoadLevel(2, 3);
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(2, 3));
    EXPECT_TRUE(SceneManager::IsHard());
    EXPECT_FALSE(log.Contains("Level change was unexpected."));
    // Content made at the level's creation already sees the HARD world.
    EXPECT_TRUE(engine::GameObject::Find("HardOnly"));
    EXPECT_FALSE(engine::GameObject::Find("NormalOnly"));

    // Reaching the door completes the level of the world that was loaded, and the save is due.
    WorldState::SetState(WorldState::State::Outro);
    EXPECT_TRUE(director->GetLevel(2, 3)->IsComplete());
    EXPECT_FALSE(director->GetLevel(0, 3)->IsComplete());
    EXPECT_TRUE(director->SaveDirty());
}

TEST_F(SceneDirectorTest, ALoadBehindTheDirectorsBackIsLookedUpByName) {
    SceneManager* director = StartInMenu();
    engine::Scenes::Load("W2 04 - Plank intro");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level change was unexpected."));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(1, 3));
    EXPECT_FALSE(SceneManager::IsHard());
    EXPECT_TRUE(engine::GameObject::Find("NormalOnly"));
}

// A game started straight in a level (`ulorra --scene`) begins there as if the director had loaded it: the
// level is the current one, with no warning; a later load behind the director's back is still told apart.
TEST_F(SceneDirectorTest, ALevelTheGameStartsInIsTheCurrentLevel) {
    ASSERT_EQ(SceneManager::Existing(), nullptr);
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("W2 04 - Plank intro"));
    SceneManager* director = SceneManager::Existing();
    ASSERT_NE(director, nullptr) << "the level's content asks for the director at its creation";
    EXPECT_FALSE(log.Contains("Level change was unexpected."));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(1, 3));
    EXPECT_EQ(director->CurrentSceneState, State::Level);
    // Its retry goes through the loading scene back to it.
    director->ReloadCurrentLevel();
    ASSERT_TRUE(RunUntilScene("W2 04 - Plank intro"));
    EXPECT_EQ(visited, (std::vector<std::string>{"W2 04 - Plank intro", "Load", "W2 04 - Plank intro"}));
    EXPECT_FALSE(log.Contains("Level change was unexpected."));

    engine::Scenes::Load("W1 04 - Wall intro");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level change was unexpected."));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(0, 3));
}

TEST_F(SceneDirectorTest, ARepeatedRequestDuringAChangeIsIgnoredWithAWarning) {
    SceneManager* director = StartInMenu();
    // A double tap on a level: both calls in one frame.
    director->LoadLevel(0, 3);
    director->LoadLevel(0, 3);
    EXPECT_EQ(log.Count("LoadLevel ignored: a scene change is already under way."), 1);
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "W1 04 - Wall intro"}));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(0, 3));

    // Two callers that ask every frame until the scene changes (the fader's follow-up) start one change.
    visited.clear();
    log.Clear();
    for (int i = 0; i < 10 && ActiveName() == "W1 04 - Wall intro"; ++i) {
        director->LoadMenu();
        director->LoadMenu();
        Frames(1);
    }
    EXPECT_EQ(log.Count("LoadMenu ignored: a scene change is already under way."), 1);
    // A request while the loading scene waits for its target is ignored too; the road goes on.
    Frames(2);
    ASSERT_EQ(ActiveName(), "Load");
    ASSERT_TRUE(director->IsSceneChanging);
    director->LoadLevel(0, 5);
    EXPECT_EQ(log.Count("LoadLevel ignored: a scene change is already under way."), 1);
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "MainMenu"}));
    EXPECT_TRUE(director->TargetScene.empty());
    EXPECT_EQ(director->TargetLevel, nullptr);
    EXPECT_EQ(director->CurrentLevel(), nullptr);
}

TEST_F(SceneDirectorTest, AChangeToASceneThatCannotBeReadEndsSoLaterRequestsWork) {
    source->broken.insert("ChooseUser");
    SceneManager* director = StartInMenu();
    director->LoadChooseUserScreen();
    EXPECT_TRUE(director->IsSceneChanging);
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'ChooseUser' did not load"));
    EXPECT_FALSE(director->IsSceneChanging);
    EXPECT_EQ(ActiveName(), "MainMenu");
    director->LoadLevel(0, 3);
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
}

// A menu or credits request while a level (or its cutscene) is still the pending target: the loading scene must
// go to that scene, not to the level, and nothing may be left behind for later (a stale "MainMenu" target made the
// level's end start a held load that no loading scene released). The missing cutscene reaches the same request
// through the loading scene's own fallback, whose report names the cutscene that could not load.
TEST_F(SceneDirectorTest, AMenuOrCreditsRequestDropsAPendingLevel) {
    struct Case {
        const char* name;
        State state;           // the director's step when the request comes
        bool credits;          // LoadCredits instead of LoadMenu
        bool missingCutscene;  // the level's cutscene is not in the build; the watchdog asks for the menu
    };
    const Case cases[] = {
        {"in the cutscene", State::CutScene, false, false},
        {"credits from the cutscene", State::CutScene, true, false},
        {"before the cutscene's load", State::LoadCutscene, false, false},
        {"missing cutscene", State::CutScene, false, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        if (c.missingCutscene) source->scenes.erase("CutScene01");
        SceneManager* director = StartInMenu();
        director->LoadLevel(0, 0);
        if (c.missingCutscene) {
            ASSERT_TRUE(RunUntilScene("Load"));
            RunSeconds(21.0f);  // the watchdog's deadline without a load
            EXPECT_EQ(log.Count("Loading CutScene01 failed."), 1);
        } else if (c.state == State::CutScene) {
            ASSERT_TRUE(RunUntilScene("CutScene01"));
        } else {
            // Between the menu and the loading scene's first frame.
            ASSERT_EQ(director->CurrentSceneState, State::LoadCutscene);
            ASSERT_TRUE(RunUntil([&] { return !director->IsSceneChanging; }, FrameCount(5)));
        }
        if (!c.missingCutscene) {
            ASSERT_EQ(director->CurrentSceneState, c.state);
            if (c.credits) director->LoadCredits();
            else director->LoadMenu();
        }
        const std::string target = c.credits ? "End Scene" : "MainMenu";
        ASSERT_TRUE(RunUntilScene(target)) << ActiveName();
        EXPECT_EQ(director->TargetLevel, nullptr);
        EXPECT_TRUE(director->TargetScene.empty());
        EXPECT_EQ(director->CurrentSceneState, State::Scene);
        EXPECT_EQ(std::count(visited.begin(), visited.end(), "W1 01 - Basic intro"), 0);

        // The director goes on working: a level without a cutscene loads through the loading scene.
        visited.clear();
        director->LoadLevel(0, 2);
        ASSERT_TRUE(RunUntilScene("W1 03 - filler")) << ActiveName();
        EXPECT_EQ(visited, (std::vector<std::string>{"Load", "W1 03 - filler"}));
        EXPECT_FALSE(director->HasTarget());
    }
}

TEST_F(SceneDirectorTest, TheNextLevelFollowsTheTable) {
    struct Case {
        int world, level;
        std::vector<std::string> scenes;  // scenes the next-level choice passes through, in order
        int nextWorld, nextLevel;         // the level finally reached (-1: none)
    };
    const Case cases[] = {
        {0, 3, {"Load", "W1 05 - filler"}, 0, 4},
        // The next world's first level has a cutscene.
        {0, 14, {"Load", "CutScene03", "Load", "W2 01 - World intro"}, 1, 0},
        {2, 14, {"Load", "CutScene03", "Load", "W2 01 - World intro"}, 3, 0},
        // The worlds that end with the credits: the final cutscene at once, then the credits.
        {1, 14, {"CutScene05", "Load", "End Scene"}, -1, -1},
        {3, 14, {"CutScene05", "Load", "End Scene"}, -1, -1},
    };
    SceneManager* director = StartInMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE("from world " + std::to_string(c.world) + " level " + std::to_string(c.level));
        EnterLevel(director, c.world, c.level);
        for (size_t step = 0; step < c.scenes.size(); ++step) {
            director->LoadNextLevel();
            // Each step ends where the next call is due: a cutscene, or the end of the road.
            std::string until;
            for (size_t i = step; i < c.scenes.size(); ++i)
                if (c.scenes[i] != "Load") {
                    until = c.scenes[i];
                    step = i;
                    break;
                }
            ASSERT_TRUE(RunUntilScene(until)) << ActiveName();
        }
        EXPECT_EQ(visited, c.scenes);
        Level* expected = c.nextWorld >= 0 ? director->GetLevel(c.nextWorld, c.nextLevel) : nullptr;
        EXPECT_EQ(director->CurrentLevel(), expected);
        director->CurrentSceneState = State::Scene;
    }
}

// The last level of a world with the credits leaves by its fader, in FadeOut; the final cutscene's own fader must
// not take that for the film's end: the film plays until it asks for the credits itself.
TEST_F(SceneDirectorTest, TheFinalCutscenePlaysAfterTheLevelFadedOut) {
    source->scenes["CutScene05"] = [](engine::Scene& scene) {
        testsupport::BuildObject(scene, "SceneFade")->AddComponent<SceneFader>()->load = SceneFader::Load::NextLevel;
    };
    SceneManager* director = StartInMenu();
    EnterLevel(director, 1, 14);
    WorldState::SetState(WorldState::State::FadeOut);
    ASSERT_TRUE(RunUntilScene("CutScene05")) << ActiveName();
    Frames(300);
    EXPECT_EQ(ActiveName(), "CutScene05");
    EXPECT_EQ(std::count(visited.begin(), visited.end(), "End Scene"), 0);
    // Its end (here the scene's fade-out) goes on to the credits.
    WorldState::SetState(WorldState::State::FadeOut);
    ASSERT_TRUE(RunUntilScene("End Scene")) << ActiveName();
}

TEST_F(SceneDirectorTest, MisuseIsReportedAndChangesNothing) {
    SceneManager* director = StartInMenu();
    EXPECT_FALSE(director->MarkAsComplete());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempting to run MarkAsComplete in a scene which isn't a level"));
    director->ReloadCurrentLevel();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempting to run ReloadCurrentLevel in a scene which isn't a "
                                                "level."));
    director->LoadNextLevel();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempting to run LoadNextLevel in a scene which isn't a level"));

    director->CurrentSceneState = State::LoadScene;
    director->LoadLevel(0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unexpected scenestate: LoadScene while loading level."));
    EXPECT_EQ(director->TargetLevel, nullptr);
    EXPECT_FALSE(director->IsSceneChanging);

    EXPECT_FALSE(director->MarkAsComplete(7, 0));
    EXPECT_EQ(director->GetLevelCount(7), 0);
    EXPECT_TRUE(director->GetLevels(7).empty());
    EXPECT_EQ(director->GetWorldName(7), "");

    // In the credits a completion is simply not counted.
    log.Clear();
    engine::Scenes::Load("End Scene");
    Frames(1);
    EXPECT_FALSE(director->MarkAsComplete());
    EXPECT_FALSE(log.Contains("Attempting to run MarkAsComplete"));
}

class DirectorSaveTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        dir =
            std::filesystem::temp_directory_path() / ("ulorra-director-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::PreferenceStore::Open(dir.string()));
    }
    void TearDown() override {
        FlowTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Reads the stored auto-save back as a fresh start would.
    bool StoredLevelComplete(int world, int level) {
        LevelCollection stored;
        if (!PersistenceManager::GameData().TryLoadAutoSave(stored)) return false;
        const Level* l = stored.GetLevel(world, level);
        return l && l->IsComplete();
    }
    std::filesystem::path dir;
};

TEST_F(DirectorSaveTest, TheSaveStaysDirtyUntilAWriteSucceeds) {
    SceneManager* director = StartInMenu();
    EXPECT_TRUE(director->SaveDirty());  // a fresh table
    EnterLevel(director, 0, 0);
    EXPECT_FALSE(director->SaveDirty());  // written on the pass through the loading scene
    ASSERT_TRUE(director->MarkAsComplete());
    EXPECT_TRUE(director->GetLevel(0, 1)->IsOpen());
    EXPECT_TRUE(director->SaveDirty());

    // The store's folder becomes unusable: the write fails and the mark stays.
    std::filesystem::remove_all(dir);
    std::ofstream(dir) << "not a folder";
    director->Save(true);
    EXPECT_TRUE(director->SaveDirty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The progress could not be saved"));

    // At the next save point (an application pause) it is written.
    std::filesystem::remove(dir);
    std::filesystem::create_directories(dir);
    engine::Runtime::Get().NotifyPause(true);
    EXPECT_FALSE(director->SaveDirty());
    EXPECT_TRUE(StoredLevelComplete(0, 0));
    EXPECT_TRUE(std::filesystem::exists(dir / engine::PreferenceStore::FILE_NAME));

    // A second pause has nothing to write.
    std::filesystem::remove(dir / engine::PreferenceStore::FILE_NAME);
    engine::Runtime::Get().NotifyPause(false);
    EXPECT_FALSE(std::filesystem::exists(dir / engine::PreferenceStore::FILE_NAME));
}

TEST_F(DirectorSaveTest, AStartFindsTheSavedProgress) {
    {
        SceneManager* director = StartInMenu();
        director->MarkAsComplete(0, 0);
        director->GameLevelCollection.Update();
        director->Save(true);
    }
    // A new run on the same store.
    NewRun();
    ASSERT_TRUE(engine::PreferenceStore::Open(dir.string()));
    SceneManager* director = StartInMenu();
    EXPECT_FALSE(director->SaveDirty());
    EXPECT_TRUE(director->GetLevel(0, 0)->IsComplete());
    EXPECT_TRUE(director->GetLevel(0, 1)->IsOpen());
    EXPECT_TRUE(director->GetLevel(0, 2)->IsLocked());
}

TEST_F(DirectorSaveTest, AnUnusableSaveIsKeptAsideAndReplacedByAFreshTable) {
    // A slot that does not decode, and one that decodes but does not match the level table.
    const std::string key = "Autosave (default_user)";
    {
        engine::PreferenceStore::SetString(key, "not a save");
        SceneManager* director = StartInMenu();
        EXPECT_TRUE(director->SaveDirty());
        EXPECT_TRUE(director->GetLevel(0, 0)->IsOpen());
        std::string kept;
        EXPECT_TRUE(engine::PreferenceStore::TryGetString(key + ".bak", kept));
        EXPECT_EQ(kept, "not a save");
    }
    NewRun();
    LevelCollection foreign = LevelCollection::Generate();
    foreign.Worlds.resize(2);
    foreign.Worlds[1].Levels[3].Name = "Somewhere else";
    ASSERT_TRUE(PersistenceManager::GameData().AutoSave(foreign));
    SceneManager* director = StartInMenu();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The saved progress cannot be used"));
    EXPECT_EQ(director->GetWorlds().size(), 4u);
    EXPECT_TRUE(director->SaveDirty());
}

TEST_F(DirectorSaveTest, UnlockAllLevelsCompletesEveryLevel) {
    engine::PreferenceStore::SetInt(SceneManager::UNLOCK_LEVELS, 1);
    SceneManager* director = StartInMenu();
    for (Level* level : director->GetLevels()) EXPECT_TRUE(level->IsComplete()) << level->ToString();
    for (const World& world : director->GetWorlds()) {
        EXPECT_FALSE(world.Locked);
        EXPECT_TRUE(world.Completed);
    }
    EXPECT_TRUE(director->SaveDirty());
}

}  // namespace
