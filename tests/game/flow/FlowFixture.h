#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/flow/director/ChallengeMode.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/LoadNextLevel.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/SceneManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/ui/splash/ProgressBar.h"
#include "support/RunUntil.h"

namespace flowtest {

// Code scenes, plus names that are in the build but cannot be read (a load of them never finishes).
class FlowSceneSource : public testsupport::CodeSceneSource {
public:
    std::set<std::string> broken;

    bool Find(const std::string& name, std::string& path, int& buildIndex) override {
        if (broken.count(name)) {
            path = name;
            buildIndex = -1;
            return true;
        }
        return CodeSceneSource::Find(name, path, buildIndex);
    }
    std::shared_ptr<void> Prepare(const std::string& name, std::string& error) override {
        if (broken.count(name)) {
            error = "damaged scene file";
            return nullptr;
        }
        return CodeSceneSource::Prepare(name, error);
    }
};

inline std::vector<std::string> AllLevelNames() {
    std::vector<std::string> names;
    const LevelCollection table = LevelCollection::Generate();
    for (const Level& level : table.GetLevels()) names.push_back(level.Name);
    return names;
}

// The game's scenes as small code scenes: the loading scene with its driver and bar, level scenes with the fader
// on the camera's child "SceneFade" and one HARD-only and one normal-only object, and empty other scenes.
// Every finished load is recorded by name.
class FlowTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AudioManager::active = true;
        RegisterGameTypes(engine::TypeRegistry::Get());
        source = std::make_shared<FlowSceneSource>();
        for (const char* name : {"Initialize", "SplashScreen", "MainMenu", "End Scene", "ChooseUser", "CutScene01",
                                 "CutScene02", "CutScene03", "CutScene04", "CutScene05"})
            source->scenes[name] = [](engine::Scene&) {};
        for (const std::string& name : AllLevelNames())
            source->scenes[name] = [this](engine::Scene& scene) { BuildLevel(scene); };
        source->scenes["Load"] = [this](engine::Scene& scene) {
            engine::GameObject* o = testsupport::BuildObject(scene, "Loading");
            o->AddComponent<LoadNextLevel>()->delayForSeconds = loadDelay;
            o->AddComponent<ProgressBar>();
        };
        InstallScenes();
    }
    // The code scenes as the scene service's source, and every finished load recorded.
    void InstallScenes() {
        engine::Scenes::SetSource(source);
        engine::Scenes::SceneLoaded().Subscribe(engine::Delegate<engine::Scene*, engine::LoadSceneMode>::Callable(
            [this](engine::Scene* scene, engine::LoadSceneMode) { visited.push_back(scene->Name()); }, this));
    }
    // A new run of the program in the same test: a new runtime (which starts with no scene source and no handlers)
    // on the same scenes; the preference store is kept, as the files it stands for would be.
    void NewRun() {
        engine::Runtime::Create();
        InstallScenes();
    }
    void TearDown() override {
        GameTest::TearDown();
        AudioManager::active = true;
    }

    void BuildLevel(engine::Scene& scene) {
        engine::GameObject* camera = testsupport::BuildObject(scene, "Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        engine::GameObject* fade = testsupport::BuildObject(scene, "SceneFade", camera);
        SceneFader* fader = fade->AddComponent<SceneFader>();
        fader->load = levelFaderLoad;
        testsupport::BuildObject(scene, "HardOnly")->AddComponent<ChallengeMode>()->enabledInMode =
            ChallengeMode::Difficulty::Hard;
        testsupport::BuildObject(scene, "NormalOnly")->AddComponent<ChallengeMode>()->enabledInMode =
            ChallengeMode::Difficulty::Normal;
    }

    static std::string ActiveName() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string();
    }

    // Runs until that scene is the active one and the director's change has ended, at most `limit`.
    bool RunUntilScene(const std::string& name, testsupport::FrameSpan limit = testsupport::Seconds(100)) {
        return testsupport::RunUntil(
            [&] {
                SceneManager* director = SceneManager::Existing();
                return ActiveName() == name && (!director || !director->IsSceneChanging);
            },
            limit);
    }
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Starts in the main menu with the director made.
    SceneManager* StartInMenu() {
        engine::Runtime::Get().LoadSceneNow("MainMenu");
        EXPECT_EQ(ActiveName(), "MainMenu");
        SceneManager* director = SceneManager::Instance();
        visited.clear();
        return director;
    }
    // Plays into a level through the loading scene (as a restart, so without its cutscene).
    void EnterLevel(SceneManager* director, int worldID, int levelID) {
        Level* level = director->GetLevel(worldID, levelID);
        ASSERT_NE(level, nullptr);
        director->LoadLevel(level, true);
        ASSERT_TRUE(RunUntilScene(level->Name)) << ActiveName();
        ASSERT_EQ(director->CurrentLevel(), level);
        visited.clear();
    }

    std::shared_ptr<FlowSceneSource> source;
    std::vector<std::string> visited;
    float loadDelay = 0.5f;
    SceneFader::Load levelFaderLoad = SceneFader::Load::NextLevel;
};

}  // namespace flowtest
