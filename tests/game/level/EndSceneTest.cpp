/*
 * Runs the real "End Scene" on a started engine and prints a line whenever the world, body or Rir
 * state changes, with the time and the sleepwalker's position. Only starting the engine and
 * loading the scene are asserted; the rest is output to read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/characters/WalkerFixture.h"
#include "game/level/EndSceneSleepwalker.h"

namespace walkertest {
namespace {

class EndSceneRun : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's data
        // directory.
        dir = std::filesystem::temp_directory_path() / ("ulorra-endscene-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::EngineConfig config;
        config.dataDir = dir.string();
        ASSERT_TRUE(engine::StartEngine(config));
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterAllEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        RegisterGameTypes(registry);
    }
    void TearDown() override {
        // The engine stops before its data directory is removed.
        engine::StopEngine();
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(EndSceneRun, Debug) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("End Scene"));
    printf("ignore 10-4 %d, 10-0 %d\n", engine::Physics::GetIgnoreLayerCollision(10, 4), engine::Physics::GetIgnoreLayerCollision(10, 0));
    // Starting at -1 makes the first frame count as a change, so the opening states are printed
    // too.
    int w = -1, b = -1, r = -1;
    // 2400 frames, or 40 s at 60 frames a second.
    for (int i = 0; i < 60 * 40; ++i) {
        engine::Runtime::Get().Frame();
        int nw = (int)WorldState::CurrentState, nb = (int)PlayerState::currentState, nr = (int)EndSceneSleepwalkerState::CurrentState;
        if (nw != w || nb != b || nr != r) {
            auto p = engine::GameObject::Find("Sleepwalker")->GetTransform()->Position();
            printf("%.2f world %d body %d rir %d at %.2f %.2f %.2f\n", engine::Time::TimeSinceLevelLoad(), nw, nb, nr, p.x, p.y, p.z);
        }
        w = nw; b = nb; r = nr;
    }
}

}  // namespace
}  // namespace walkertest
