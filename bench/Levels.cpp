// Every level whose solution is written (tests/data/levels/<scene>.input), played headless from its start to the
// win by that solution.
//
// Level/<scene>, one benchmark per level, each in a fresh engine: simulated seconds per second of the frames alone
// ("x_real_time" by the wall clock, "x_real_time_cpu" by the process's CPU time), the same with the level's
// opening through the director and the loading screen counted in ("x_real_time_with_load", "..._cpu"), the same
// with a second load of the scene in that engine instead, whose templates, clips and sounds are loaded already, as
// when a level is played again ("x_real_time_with_reload"), both loads in milliseconds ("load_ms", "load_cpu_ms",
// "reload_ms"), the frames the solution took to win ("frames": a run with a filter plays the same game as the full
// run, so the figure is the same in both) and the process's peak memory so far ("peak_rss_mb"). The opening's
// floor: the CPU time of reading again every file it read ("load_files") and parsing its YAML files with yaml-cpp
// ("load_floor_cpu_ms"), the opening's CPU time over it ("load_x_floor"), and the reading alone
// ("load_read_cpu_ms"); the reload's CPU time ("reload_cpu_ms").
//
// Game/AllLevels: every level in the table's order in one engine, each opened through the director as the game
// moves on to it: simulated seconds per second with every load counted in ("x_real_time", "x_real_time_cpu") and
// the levels won ("won", of "levels").
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/WorldState.h"
#include "support/ReadFloor.h"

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

// Wall and process CPU seconds, read together.
struct Clocks {
    double wall = 0, cpu = 0;
    static Clocks Now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
                static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9};
    }
    Clocks operator-(const Clocks& o) const { return {wall - o.wall, cpu - o.cpu}; }
    Clocks& operator+=(const Clocks& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

struct LevelRun {
    std::string error;  // empty when the level was played to its end
    bool won = false;
    double simulated = 0;
    int frames = 0;
    Clocks load, play;
};

// Opens a level in the running engine through the director and the loading screen, as the game does, and plays
// its solution to the win (or to the time limit).
// The files the opening read go to `reads` when it is given.
LevelRun PlayLevelIn(engine::Runtime& runtime, int world, int level, const std::string& scene,
                     std::vector<std::filesystem::path>* reads = nullptr) {
    LevelRun run;
    auto script = std::make_shared<engine::ScriptedInput>();
    if (!script->LoadFile(SolutionOf(scene))) {
        run.error = "no solution";
        return run;
    }
    engine::SetFileReadLog(reads);
    const Clocks start = Clocks::Now();
    SceneManager* director = SceneManager::Instance();
    director->LoadLevel(director->GetLevel(world, level), true);
    const bool opened = RunToScene(runtime, scene, 60 * 20);
    const Clocks loaded = Clocks::Now();
    engine::SetFileReadLog(nullptr);
    if (!opened) {
        run.error = "the level did not load";
        return run;
    }
    run.load = loaded - start;
    const int firstFrame = engine::Time::FrameCount();
    // The solutions start with the short pause, once Deriz has landed.
    for (int i = 0; i < 60 * 30 && WorldState::CurrentState != WorldState::State::ShortPause; ++i) runtime.Frame();
    engine::Input::SetScript(script);
    for (int i = 0; i < 60 * 180 && WorldState::CurrentState != WorldState::State::YouWin; ++i) runtime.Frame();
    run.play = Clocks::Now() - loaded;
    run.simulated = engine::Time::TimeSinceLevelLoad();
    run.frames = engine::Time::FrameCount() - firstFrame;
    run.won = WorldState::CurrentState == WorldState::State::YouWin;
    engine::Input::Reset();
    return run;
}

bool StartBenchEngine(const std::filesystem::path& dir) {
    engine::EngineConfig config;
    config.dataDir = dir.string();
    const bool started = engine::StartEngine(config);
    app::RegisterAllTypes();
    WorldState::ResetAllStates();
    return started;
}

std::filesystem::path BenchDataDir() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulorra-bench-levels-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

double Ratio(double simulated, double seconds) { return seconds > 0 ? simulated / seconds : 0; }

void PlayLevel(benchmark::State& state, int world, int level, const std::string& scene) {
    engine::LogCapture quiet;
    const std::filesystem::path dir = BenchDataDir();
    double simulated = 0, reloading = 0, reloadingCpu = 0, floor = 0, reading = 0;
    Clocks loading, playing;
    int runs = 0, frames = 0;
    size_t files = 0;
    for (auto _ : state) {
        StartBenchEngine(dir);
        engine::Runtime& runtime = engine::Runtime::Get();
        std::vector<std::filesystem::path> reads;
        const LevelRun run = PlayLevelIn(runtime, world, level, scene, &reads);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            engine::StopEngine();
            break;
        }
        loading += run.load;
        playing += run.play;
        simulated += run.simulated;
        frames = run.frames;
        const Clocks reload = Clocks::Now();
        runtime.LoadSceneNow(scene);
        const Clocks reloaded = Clocks::Now() - reload;
        reloading += reloaded.wall;
        reloadingCpu += reloaded.cpu;
        // The opening's floor: what it read, read again and parsed, and read again alone.
        const std::set<std::filesystem::path> read(reads.begin(), reads.end());
        files = read.size();
        floor += bench::FloorSeconds(read, {});
        reading += bench::FloorSeconds(read, {}, false);
        ++runs;
        engine::StopEngine();
        if (!run.won) {
            state.SkipWithError("the solution did not win the level");
            break;
        }
    }
    state.counters["x_real_time"] = Ratio(simulated, playing.wall);
    state.counters["x_real_time_cpu"] = Ratio(simulated, playing.cpu);
    state.counters["x_real_time_with_load"] = Ratio(simulated, playing.wall + loading.wall);
    state.counters["x_real_time_with_load_cpu"] = Ratio(simulated, playing.cpu + loading.cpu);
    state.counters["x_real_time_with_reload"] = Ratio(simulated, playing.wall + reloading);
    state.counters["load_ms"] = runs > 0 ? 1000.0 * loading.wall / runs : 0;
    state.counters["load_cpu_ms"] = runs > 0 ? 1000.0 * loading.cpu / runs : 0;
    state.counters["reload_ms"] = runs > 0 ? 1000.0 * reloading / runs : 0;
    state.counters["reload_cpu_ms"] = runs > 0 ? 1000.0 * reloadingCpu / runs : 0;
    state.counters["load_files"] = static_cast<double>(files);
    state.counters["load_floor_cpu_ms"] = runs > 0 ? 1000.0 * floor / runs : 0;
    state.counters["load_x_floor"] = floor > 0 ? loading.cpu / floor : 0;
    state.counters["load_read_cpu_ms"] = runs > 0 ? 1000.0 * reading / runs : 0;
    state.counters["frames"] = frames;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
    std::filesystem::remove_all(dir);
}

struct SolvedLevel {
    int world, level;
    std::string scene;
};

std::vector<SolvedLevel> SolvedLevels() {
    std::vector<SolvedLevel> levels;
    const LevelCollection table = LevelCollection::Generate();
    for (const World& world : table.Worlds) {
        if (world.Hard) continue;
        for (const Level& level : world.Levels)
            if (std::filesystem::exists(SolutionOf(level.Name))) levels.push_back({world.ID, level.ID, level.Name});
    }
    return levels;
}

void PlayGame(benchmark::State& state, const std::vector<SolvedLevel>& levels) {
    engine::LogCapture quiet;
    const std::filesystem::path dir = BenchDataDir();
    double simulated = 0;
    Clocks total;
    int won = 0;
    for (auto _ : state) {
        won = 0;
        const Clocks start = Clocks::Now();
        StartBenchEngine(dir);
        engine::Runtime& runtime = engine::Runtime::Get();
        for (const SolvedLevel& level : levels) {
            const LevelRun run = PlayLevelIn(runtime, level.world, level.level, level.scene);
            simulated += run.simulated;
            if (run.won) ++won;
        }
        engine::StopEngine();
        total += Clocks::Now() - start;
    }
    state.counters["x_real_time"] = Ratio(simulated, total.wall);
    state.counters["x_real_time_cpu"] = Ratio(simulated, total.cpu);
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["won"] = won;
    if (won != static_cast<int>(levels.size())) state.SkipWithError("a solution did not win its level");
    std::filesystem::remove_all(dir);
}

// One benchmark per solved level of the normal worlds, in the level table's order, then the whole game.
void RegisterLevels() {
    const std::vector<SolvedLevel> levels = SolvedLevels();
    for (const SolvedLevel& level : levels) {
        benchmark::RegisterBenchmark(
            ("Level/" + level.scene).c_str(),
            [level](benchmark::State& s) { PlayLevel(s, level.world, level.level, level.scene); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("Game/AllLevels", [levels](benchmark::State& s) { PlayGame(s, levels); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterLevels();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
