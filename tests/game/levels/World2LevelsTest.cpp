#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/characters/GoalTrigger.h"
#include "game/flow/Level.h"
#include "game/flow/SceneManager.h"
#include "game/level/CameraZoomPinch.h"
#include "game/ui/ControllerHandler.h"

namespace levelstest {
namespace {

// How a level run through the director went: the world states it passed, the sleepwalker's falls into the void,
// the bed's FallOnBed and, on failure, a trace of where Rir and Deriz were.
struct Outcome {
    bool outro = false;
    bool fellOnBed = false;
    bool youWin = false;
    bool gameOver = false;
    int fallsToDeath = 0;
    bool complete = false;
    std::string trace;
};

std::string Cell(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f %.1f %.1f)", p.x, p.y, p.z);
    return text;
}

// The World 2 levels, each played from the main menu through the director, normal (world 1) and HARD (world 3),
// by the scripted input committed beside the tests.
class World2Levels : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("ulorra-world2-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::EngineConfig config;
        config.dataDir = dir.string();
        ASSERT_TRUE(engine::StartEngine(config));
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterAllEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        RegisterGameTypes(registry);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("MainMenu"));
        director = SceneManager::Instance();
        ASSERT_NE(director, nullptr);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::StopEngine();
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    static std::string ActiveName() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string();
    }

    // Loads the level as a restart (no cutscene), plays the input from the level's first frame and runs until the
    // bed is reached, the level is over or `seconds` of game time have passed.
    Outcome Play(int worldID, int levelID, const std::string& input, float seconds = 60) {
        Outcome out;
        Level* level = director->GetLevel(worldID, levelID);
        if (!level) {
            ADD_FAILURE() << "no level " << worldID << "/" << levelID;
            return out;
        }
        // As a level later in the run: the camera's intro flight is shown only in the run's first level, and
        // the solutions' frame numbers are those of a level without it.
        AutomaticCameraIntroMove::showRoundTrip = false;
        // And with the control a fresh start has, so the first press of the pad is the one that makes it the
        // control in every level alike.
        ControllerHandler::ControlMode = engine::Input::MultiTouchEnabled() ? ControllerHandler::ControlType::Touch
                                                                             : ControllerHandler::ControlType::Mouse;
        director->LoadLevel(level, true);
        for (int i = 0; i < 60 * 20 && !(ActiveName() == level->Name && !director->IsSceneChanging); ++i)
            engine::Runtime::Get().Frame();
        if (ActiveName() != level->Name) {
            ADD_FAILURE() << level->Name << " did not load";
            return out;
        }
        // The solutions count their frames from Deriz's landing, when the player takes over: the intro and the
        // spawn jump (whose length goes with the distance) are not the player's.
        for (int i = 0; i < 60 * 30 && WorldState::CurrentState != WorldState::State::ShortPause; ++i)
            engine::Runtime::Get().Frame();
        auto script = std::make_shared<engine::ScriptedInput>();
        std::string error;
        if (!script->LoadFile(std::string(ULORRA_TEST_DATA) + "/levels/" + input, &error))
            ADD_FAILURE() << input << ": " << error;
        engine::Input::SetScript(script);
        if (engine::GameObject* bed = engine::GameObject::Find("Bed"))
            if (auto* goal = bed->GetComponent<GoalTrigger>())
                goal->PlayAnimation.Subscribe(engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
                    [&out](engine::Object*, const PlayRirAnimationEventArgs& a) {
                        if (a.AniToPlay == PlayRirAnimationEventArgs::AnimationType::FallOnBed) out.fellOnBed = true;
                    }));
        std::ostringstream trace;
        SleepwalkerState::State rirWas = SleepwalkerState::CurrentState;
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            engine::Runtime::Get().Frame();
            const WorldState::State w = WorldState::CurrentState;
            if (w == WorldState::State::Outro) out.outro = true;
            if (w == WorldState::State::YouWin) out.youWin = true;
            if (w == WorldState::State::GameOver) out.gameOver = true;
            if (SleepwalkerState::CurrentState == SleepwalkerState::State::FallingToDeath &&
                rirWas != SleepwalkerState::State::FallingToDeath)
                ++out.fallsToDeath;
            rirWas = SleepwalkerState::CurrentState;
            if (f % 30 == 0) {
                engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
                engine::GameObject* deriz = engine::GameObject::FindWithTag("Player");
                trace << f << " world " << static_cast<int>(w) << " rir " << static_cast<int>(rirWas) << " "
                      << (rir ? Cell(rir->GetTransform()->Position()) : "-") << " deriz "
                      << static_cast<int>(PlayerState::CurrentInteractingState()) << " "
                      << (deriz ? Cell(deriz->GetTransform()->Position()) : "-") << "\n";
            }
            if (out.youWin && out.fellOnBed) break;
            if (out.gameOver) break;
        }
        out.complete = level->IsComplete();
        out.trace = trace.str();
        if (std::getenv("ULORRA_LEVEL_TRACE")) std::fputs(out.trace.c_str(), stderr);
        return out;
    }

    std::filesystem::path dir;
    SceneManager* director = nullptr;
};

enum class Loss {
    // Rir falls into the void and comes back on his spawn marker; the level goes on.
    Respawn,
    // A dog, a clock, a train or a manhole: GameOver.
    GameOver,
};

struct LevelCase {
    int levelID;
    const char* scene;
    // How the level's wrong play (tests/data/levels/<scene> wrong.input: doing nothing, unless the file says
    // otherwise) loses it.
    Loss wrongPlay;
};

const LevelCase LEVELS[] = {
    {0, "W2 01 - World intro", Loss::Respawn},
    {1, "W2 02 - Fan intro", Loss::Respawn},
    {2, "W2 03 - filler", Loss::Respawn},
    {3, "W2 04 - Plank intro", Loss::Respawn},
    {4, "W2 05 - filler", Loss::Respawn},
    {5, "W2 06 - filler", Loss::Respawn},
    {6, "W2 07 - filler", Loss::GameOver},
    {7, "W2 08 - filler", Loss::GameOver},
    {8, "W2 09 - filler", Loss::GameOver},
    {9, "W2 10 - Dog intro", Loss::GameOver},
    {10, "W2 11 - filler", Loss::GameOver},
    {11, "W2 12 - filler", Loss::GameOver},
    {12, "W2 13 - filler", Loss::GameOver},
    {13, "W2 14 - filler", Loss::GameOver},
    {14, "W2 15 - filler", Loss::Respawn},
};

constexpr int WORLD2 = 1;
constexpr int WORLD2_HARD = 3;

TEST_F(World2Levels, EachSolutionWinsItsLevelNormalAndHard) {
    for (const LevelCase& c : LEVELS) {
        for (int world : {WORLD2, WORLD2_HARD}) {
            const std::string input = std::string(c.scene) + (world == WORLD2_HARD ? " HARD" : "") + ".input";
            SCOPED_TRACE(input);
            const Outcome out = Play(world, c.levelID, input);
            EXPECT_EQ(SceneManager::IsHard(), world == WORLD2_HARD);
            EXPECT_TRUE(out.outro);
            EXPECT_TRUE(out.fellOnBed);
            EXPECT_TRUE(out.youWin);
            EXPECT_FALSE(out.gameOver);
            EXPECT_EQ(out.fallsToDeath, 0);
            EXPECT_TRUE(out.complete) << out.trace;
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// The wrong play, in the normal world: the level is not won, and it is lost the way the rules say.
TEST_F(World2Levels, EachLevelsWrongPlayLosesIt) {
    for (const LevelCase& c : LEVELS) {
        SCOPED_TRACE(c.scene);
        const std::string input = std::string(c.scene) + " wrong.input";
        const Outcome out = Play(WORLD2, c.levelID, input, 30);
        EXPECT_FALSE(out.outro);
        EXPECT_FALSE(out.youWin);
        EXPECT_FALSE(out.complete);
        if (c.wrongPlay == Loss::Respawn) {
            EXPECT_GE(out.fallsToDeath, 1);
            EXPECT_FALSE(out.gameOver);
        } else {
            EXPECT_TRUE(out.gameOver) << out.trace;
        }
    }
}

}  // namespace
}  // namespace levelstest
