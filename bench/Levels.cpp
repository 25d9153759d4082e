// Every level whose solution is written (tests/data/levels/<scene>.input), played headless from its start to the
// win by that solution, one benchmark per level: simulated seconds per wall second of the frames
// ("x_real_time"), the same with the scene's load in a fresh engine counted in ("x_real_time_with_load"), the same
// with a second load of the scene in that engine instead, whose templates, clips and sounds are loaded already, as
// when a level is played again ("x_real_time_with_reload"), both loads in milliseconds ("load_ms", "reload_ms"),
// and the process's peak memory so far ("peak_rss_mb").
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/WorldState.h"

namespace {

std::string SolutionOf(const std::string& scene) {
    return std::string(ULORRA_BENCH_DATA) + "/levels/" + scene + ".input";
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Frames until the active scene is the one named, at most `frames` of them.
bool RunToScene(engine::Runtime& runtime, const std::string& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Scene* active = engine::Scenes::Active();
        if (active && active->Name() == scene) return true;
        runtime.Frame();
    }
    return false;
}

void PlayLevel(benchmark::State& state, int world, int level, const std::string& scene) {
    engine::LogCapture quiet;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulorra-bench-levels-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    double simulated = 0, wall = 0, loading = 0, reloading = 0;
    int runs = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.dataDir = dir.string();
        engine::StartEngine(config);
        app::RegisterAllTypes();
        WorldState::ResetAllStates();
        auto script = std::make_shared<engine::ScriptedInput>();
        if (!script->LoadFile(SolutionOf(scene))) {
            state.SkipWithError("no solution");
            engine::StopEngine();
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime& runtime = engine::Runtime::Get();
        // Through the director and the loading screen, as the game opens a level.
        SceneManager* director = SceneManager::Instance();
        director->LoadLevel(director->GetLevel(world, level), true);
        if (!RunToScene(runtime, scene, 60 * 20)) {
            state.SkipWithError("the level did not load");
            engine::StopEngine();
            break;
        }
        const auto loaded = std::chrono::steady_clock::now();
        loading += std::chrono::duration<double>(loaded - start).count();
        // The solutions start with the short pause, once Deriz has landed.
        for (int i = 0; i < 60 * 30 && WorldState::CurrentState != WorldState::State::ShortPause; ++i) runtime.Frame();
        engine::Input::SetScript(script);
        for (int i = 0; i < 60 * 180 && WorldState::CurrentState != WorldState::State::YouWin; ++i) runtime.Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
        simulated += engine::Time::TimeSinceLevelLoad();
        const bool won = WorldState::CurrentState == WorldState::State::YouWin;
        engine::Input::Reset();
        const auto reload = std::chrono::steady_clock::now();
        runtime.LoadSceneNow(scene);
        reloading += std::chrono::duration<double>(std::chrono::steady_clock::now() - reload).count();
        ++runs;
        engine::StopEngine();
        if (!won) {
            state.SkipWithError("the solution did not win the level");
            break;
        }
    }
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["x_real_time_with_load"] = wall + loading > 0 ? simulated / (wall + loading) : 0;
    state.counters["x_real_time_with_reload"] = wall + reloading > 0 ? simulated / (wall + reloading) : 0;
    state.counters["load_ms"] = runs > 0 ? 1000.0 * loading / runs : 0;
    state.counters["reload_ms"] = runs > 0 ? 1000.0 * reloading / runs : 0;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
    std::filesystem::remove_all(dir);
}

// One benchmark per solved level of the normal worlds, in the level table's order.
bool RegisterLevels() {
    const LevelCollection table = LevelCollection::Generate();
    for (const World& world : table.Worlds) {
        if (world.Hard) continue;
        for (const Level& level : world.Levels) {
            if (!std::filesystem::exists(SolutionOf(level.Name))) continue;
            const std::string scene = level.Name;
            const int worldID = world.ID;
            const int levelID = level.ID;
            benchmark::RegisterBenchmark(("Level/" + scene).c_str(), [worldID, levelID, scene](benchmark::State& s) {
                PlayLevel(s, worldID, levelID, scene);
            })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterLevels();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
