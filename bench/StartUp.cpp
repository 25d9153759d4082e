// From the start to an interactive main menu, headless, as the game starts: the engine with every type, the first
// scene (the splash, whose clip runs its 2 s of game time), the launcher left with Return, the loading scene and
// the main menu until its buttons take input.
//
// StartUp/First is the process's first start (nothing read, baked or parsed yet) and must run first: run the
// binary whole, or with a filter that keeps it. StartUp/Again is a later start in the same process, with what
// the process keeps between runs (fonts, parsed files). Counters: "ms" by the wall clock, "cpu_ms" by the
// process's CPU time, "frames" to the interactive menu. StartUp/First also reports the floor: the CPU time of
// reading every file that start read, parsing its YAML files and decoding the pictures it decoded, done again
// after the run ("floor_cpu_ms", "files", "pictures"), and the run's CPU time over it ("x_floor"); beside it, the
// CPU time of decoding the films it played ("film_cpu_ms") and the run over both ("x_floor_and_film").
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "support/ReadFloor.h"

namespace {

bool MenuInteractive() {
    engine::Scene* active = engine::Scenes::Active();
    auto* buttons = engine::FindObjectOfType<MainMenuButtons>();
    return active && active->Name() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
}

bool LauncherShown() {
    auto* view = engine::FindObjectOfType<Corvane::Launcher::LauncherView>();
    return view && view->IsShown();
}

bool IsPicture(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// The pictures among the files read that the run has decoded (asked while the run's resources are there).
std::set<std::filesystem::path> DecodedPictures(const std::vector<std::filesystem::path>& reads) {
    std::set<std::filesystem::path> decoded;
    const std::filesystem::path root = engine::Resources::Root();
    for (const auto& file : reads) {
        if (!IsPicture(file)) continue;
        const std::filesystem::path relative = file.lexically_relative(root).replace_extension();
        if (relative.empty() || *relative.begin() == "..") continue;
        const engine::Texture2D* texture = engine::Resources::Load<engine::Texture2D>(relative.generic_string());
        if (texture && texture->IsDecoded()) decoded.insert(file);
    }
    return decoded;
}

bool IsFilm(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".webm" || ext == ".mkv" || ext == ".mp4";
}

// Decoding every picture of the films read (the splash film): CPU seconds. Apart from the floor, since a headless
// start decodes its film's pictures (to find a film that breaks off) but never converts or shows them.
double FilmSeconds(const std::set<std::filesystem::path>& files) {
    double seconds = 0;
    for (const auto& file : files) {
        if (!IsFilm(file)) continue;
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!engine::ReadFileBytes(file, *bytes)) continue;
        const double start = bench::CpuSeconds();
        std::string error;
        benchmark::DoNotOptimize(engine::FfmpegVideoDecoder::Verify(std::move(bytes), error));
        seconds += bench::CpuSeconds() - start;
    }
    return seconds;
}

void StartToMenu(benchmark::State& state) {
    engine::LogCapture quiet;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulorra-bench-startup-" + std::to_string(getpid()));
    double wall = 0, cpu = 0;
    int frames = 0;
    // The first start's reads (its scene files among them) and decoded pictures make the floor.
    static bool firstDone = false;
    const bool first = !firstDone;
    firstDone = true;
    std::vector<std::filesystem::path> reads;
    std::set<std::filesystem::path> pictures;
    std::filesystem::path assets;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        if (first) engine::SetFileReadLog(&reads);
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = bench::CpuSeconds();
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
        cpu += bench::CpuSeconds() - startCpu;
        const bool reached = MenuInteractive();
        if (first) {
            engine::SetFileReadLog(nullptr);
            pictures = DecodedPictures(reads);
            assets = engine::AssetsDirectory();
        }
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
    if (first && runs > 0) {
        // The project's settings are read by the settings loader, not through ReadFileBytes.
        std::set<std::filesystem::path> files(reads.begin(), reads.end());
        files.insert(assets / "project.yaml");
        const double floor = bench::FloorSeconds(files, pictures);
        state.counters["floor_cpu_ms"] = 1000.0 * floor;
        state.counters["files"] = static_cast<double>(files.size());
        state.counters["pictures"] = static_cast<double>(pictures.size());
        state.counters["x_floor"] = floor > 0 ? cpu / runs / floor : 0;
        const double film = FilmSeconds(files);
        state.counters["film_cpu_ms"] = 1000.0 * film;
        state.counters["x_floor_and_film"] = floor + film > 0 ? cpu / runs / (floor + film) : 0;
    }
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
