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
#include "engine/registry/TypeInfo.h"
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

    bool Find(const std::string& name, std::string& path, int& buildIndex) override;
    std::shared_ptr<void> Prepare(const std::string& name, std::string& error) override;
};

// Every level's scene name, as the level table lists them.
std::vector<std::string> AllLevelNames();

// The game's scenes as small code scenes: the loading scene with its driver and bar, level scenes with the fader
// on the camera's child "SceneFade" and one HARD-only and one normal-only object, and empty other scenes.
// Every finished load is recorded by name.
class FlowTest : public gametest::GameTest {
protected:
    void SetUp() override;
    // The code scenes as the scene service's source, and every finished load recorded.
    void InstallScenes();
    // A new run of the program in the same test: a new runtime (which starts with no scene source and no handlers)
    // on the same scenes; the preference store is kept, as the files it stands for would be.
    void NewRun();
    void TearDown() override {
        GameTest::TearDown();
        AudioManager::active = true;
    }

    void BuildLevel(engine::Scene& scene);

    static std::string ActiveName() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string();
    }

    // Runs until that scene is the active one and the director's change has ended, at most `limit`.
    bool RunUntilScene(const std::string& name, testsupport::FrameSpan limit = testsupport::Seconds(100));
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Starts in the main menu with the director made.
    SceneManager* StartInMenu();
    // Plays into a level through the loading scene (as a restart, so without its cutscene).
    void EnterLevel(SceneManager* director, int worldID, int levelID);

    std::shared_ptr<FlowSceneSource> source;
    std::vector<std::string> visited;
    float loadDelay = 0.5f;
    SceneFader::Load levelFaderLoad = SceneFader::Load::NextLevel;
};

}  // namespace flowtest
