// The sleepwalker on the grid: the cost of walker steps, and the developers' walker level played headless from
// its start to the bed, reported as simulated seconds per wall second ("x_real_time").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/director/WorldState.h"

namespace {

// N walkers side by side on a long floor, each in its own lane; one frame is one physics step.
void BM_WalkerSteps(benchmark::State& state) {
    // The argument is the number of walkers: 1 for the cost of a lone one, 64 for a crowd.
    const int walkers = static_cast<int>(state.range(0));
    engine::LogCapture quiet;
    engine::RuntimeOptions options;
    options.frameSeconds = 0.02;
    engine::Runtime::Create(options);
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    // With a height of 1 and its centre at -0.5, the floor's top lies at y = 0. Its z range runs
    // from -1 to 2 * walkers + 1, so with 64 walkers it covers -1 to 129 while the lanes lie at 0
    // to 126.
    floor->GetTransform()->SetPosition({500, -0.5f, static_cast<float>(walkers)});
    floor->AddComponent<engine::BoxCollider>()->SetSize({1200, 1, walkers * 2.0f + 2});
    for (int i = 0; i < walkers; ++i) {
        engine::GameObject* o = engine::GameObject::Create("WheelClock");
        // The walkers face +x, down the length of the floor. The capsule below reaches from 1.5
        // under this origin up to the origin, so at y = 1.5 it starts just touching the floor.
        o->GetTransform()->SetPositionAndRotation({0, 1.5f, i * 2.0f}, engine::Quaternion::LookRotation({1, 0, 0}));
        o->AddComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        engine::GameObject* ground = engine::GameObject::Create("GroundCollider");
        ground->GetTransform()->SetParent(o->GetTransform(), false);
        auto* capsule = ground->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(1.5f);
        capsule->SetCenter({0, -0.75f, 0});
        o->AddComponent<EntityMovement>();
    }
    WorldState::CurrentState = WorldState::State::Playing;
    SleepwalkerState::CurrentState = SleepwalkerState::State::Walking;
    engine::Runtime& runtime = engine::Runtime::Get();
    // Five untimed frames first, to keep first-frame work out of the measurement.
    for (int i = 0; i < 5; ++i) runtime.Frame();
    for (auto _ : state) runtime.Frame();
    // Inverted rate: time divided by (walkers * iterations). A frame of 128 us with 64 walkers
    // gives 2 us per walker step.
    state.counters["ns_per_walker_step"] = benchmark::Counter(
        static_cast<double>(walkers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Runtime::Shutdown();
}
BENCHMARK(BM_WalkerSteps)->Arg(1)->Arg(64);

void BM_TestLevelToTheBed(benchmark::State& state) {
    engine::LogCapture quiet;
    // The process id in the name keeps two runs at the same time out of each other's data.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulorra-bench-walker-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.dataDir = dir.string();
        engine::StartEngine(config);
        app::RegisterAllTypes();
        // The states are static and outlive the engine. A won pass leaves YouWin behind, which
        // would end the next pass's loop before its first frame.
        WorldState::ResetAllStates();
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime::Get().LoadSceneNow("Test Level - Walker");
        // The cap of 3600 frames ends a run in which the walker gets stuck.
        for (int i = 0; i < 60 * 60 && WorldState::CurrentState != WorldState::State::YouWin; ++i)
            engine::Runtime::Get().Frame();
        // Both sums are taken before StopEngine, so the wall time covers scene load and play but
        // neither engine start nor stop.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += engine::Time::TimeSinceLevelLoad();
        if (WorldState::CurrentState != WorldState::State::YouWin) state.SkipWithError("Rir did not reach the bed");
        engine::StopEngine();
    }
    // For example, 30 simulated seconds in 0.5 wall seconds give 60.
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TestLevelToTheBed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
