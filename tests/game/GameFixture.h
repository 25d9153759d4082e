#pragma once

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "game/GameStatics.h"
#include "game/GameTypes.h"
#include "game/flow/director/WorldState.h"
#include "support/EngineFixture.h"
#include "support/RunUntil.h"

namespace engine {
class Camera;
}  // namespace engine

namespace gametest {

// Puts the game's static state back to its start-up values in the middle of a test (a new runtime does it by
// itself), with the engine state the game reads at start-up.
inline void ResetGameStatics() {
    ::ResetGameStatics();
    engine::PreferenceStore::Reset();
    engine::Screen::Reset();
    engine::Random::InitState(engine::Random::DEFAULT_SEED);
}

// Starts the engine as the game does on a data folder of its own and registers every type (engine, library,
// scene components, game), for tests that load the game's own scene files. False when the engine does not start.
bool StartGameEngine(const std::filesystem::path& dataDir);

// A fresh engine, fresh game statics and an empty preference store per test: the game's statics are part of the
// process's state (RegisterGameStatics), put back with every new runtime and after the test (EngineTest), and the
// store, which outlives runtimes as the files it stands for do, is emptied before and after.
class GameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        RegisterGameStatics();
        engine::PreferenceStore::Reset();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::PreferenceStore::Reset();
    }
};

// A level state's name, for readable traces of a level's course.
inline std::string WorldName(WorldState::State s) { return std::string(engine::NameOf(WorldState::STATE_NAMES, s)); }

// How many of the points a level must show are outside the camera's picture: the top corners of every floor piece
// and the two characters.
int BoardPointsOutOfView(const engine::Camera& camera);

// The screen rectangle (pixels from the lower left) of the floor piece lowest in the camera's picture: the box
// around its collider's corners as the camera shows them. Empty when the level has no floor.
engine::Rect LowestCellOnScreen(const engine::Camera& camera);

// The screen rectangle of the in-game menu's bar where it stands now, cut to the screen (the bar reaches below
// it); empty without a menu or while no bar is up.
engine::Rect BarOnScreen();

// Whether two screen rectangles meet (touching edges count).
inline bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// The game's engine started on a data folder of its own, with every type registered, for tests that load the
// game's own scene files (the project's layers and templates).
class SceneFileTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("ulorra-scenes-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(StartGameEngine(dir));
    }
    void TearDown() override {
        engine::StopEngine();
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    static std::string ActiveScene() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : "";
    }
    std::filesystem::path dir;
};

}  // namespace gametest
