// From the start to an interactive main menu, headless, as the game starts: the engine with every type, the first
// scene (the splash, whose clip runs its 2 s of game time), the launcher left with Return, the loading scene and
// the main menu until its buttons take input.
//
// StartUp/First is the process's first start (nothing read, baked or parsed yet) and must run first: run the
// binary whole, or with a filter that keeps it. StartUp/Again is a later start in the same process, with what
// the process keeps between runs (fonts, parsed files). Counters: "ms" by the wall clock, "cpu_ms" by the
// process's CPU time, "frames" to the interactive menu.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "launcher/Scripts/Core/LauncherView.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool MenuInteractive() {
    engine::Scene* active = engine::Scenes::Active();
    auto* buttons = engine::FindObjectOfType<MainMenuButtons>();
    return active && active->Name() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
}

bool LauncherShown() {
    auto* view = engine::FindObjectOfType<Corvane::Launcher::LauncherView>();
    return view && view->IsShown();
}

void StartToMenu(benchmark::State& state) {
    engine::LogCapture quiet;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulorra-bench-startup-" + std::to_string(getpid()));
    double wall = 0, cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = CpuSeconds();
        bool settingsOk = false;
        if (!app::StartGame(options, settingsOk) || !app::OpenFirstScene(options)) {
            state.SkipWithError("the game did not start");
            break;
        }
        engine::Runtime& runtime = engine::Runtime::Get();
        bool pressed = false;
        frames = 0;
        for (; frames < 60 * 60 && !MenuInteractive(); ++frames) {
            if (!pressed && LauncherShown()) {
                auto script = std::make_shared<engine::ScriptedInput>();
                script->Parse("1 key tap return\n");
                engine::Input::SetScript(script);
                pressed = true;
            }
            runtime.Frame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += CpuSeconds() - startCpu;
        const bool reached = MenuInteractive();
        engine::Input::Reset();
        app::StopGame();
        if (!reached) {
            state.SkipWithError("the main menu did not come");
            break;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms"] = runs > 0 ? 1000.0 * wall / runs : 0;
    state.counters["cpu_ms"] = runs > 0 ? 1000.0 * cpu / runs : 0;
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("StartUp/First", StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("StartUp/Again", StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
