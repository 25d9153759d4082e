// From the start to an interactive main menu, headless, as the game starts: the engine with every type, the first
// scene (the splash, whose clip runs its 2 s of game time), the launcher left with Return, the loading scene and
// the main menu until its buttons take input.
//
// StartUp/First is the process's first start (nothing read, baked or parsed yet) and must run first: run the
// binary whole, or with a filter that keeps it. StartUp/Again is a later start in the same process, with what
// the process keeps between runs (parsed files). Counters: "ms" by the wall clock, "cpu_ms" by the process's CPU
// time (every thread: the launcher's pictures are decoded by the worker pool), "frames" to the interactive menu,
// and the CPU time of each stage: "engine_cpu_ms" (the engine and every type registered), "splash_cpu_ms" (the
// first scene and the frames until the launcher shows), "menu_cpu_ms" (from there to the interactive menu).
// StartUp/First also reports the floor: the CPU time of doing again, after the run, what the start had to read
// and decode ("floor_cpu_ms"): every file it read ("files"; the launcher's content read through the HTTP
// transport's file:// addresses among them), its YAML files parsed, the pictures it decoded ("pictures"; the
// launcher decodes every picture it fetches), the sounds the launcher decoded whole, and every picture of the
// films it played ("film_cpu_ms", the splash film: the start decodes each as it is shown, headless too, so that a
// clip ends when its stream does and a film that breaks off is found). "x_floor" is the run's CPU time over it.
// "setup_cpu_ms" is the CPU time the process took before main (the dynamic loader and the libraries' static
// initialisers), which a player's start pays once and cpu_ms leaves out; "video_libraries_cpu_ms" the part of
// cpu_ms that opened FFmpeg's libraries (for the splash film's clip), which the loader did before main until they
// were opened on first use.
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
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/video/FfmpegLibraries.h"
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

// The process's CPU time when main began: the dynamic loader's and the static initialisers' share.
double g_cpuAtMain = 0;

bool IsPicture(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool IsSound(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".ogg" || ext == ".wav";
}

// Whether a file lies below the resources folder (read through Resources) rather than fetched by the launcher.
bool InResources(const std::filesystem::path& file) {
    const std::filesystem::path relative = file.lexically_relative(engine::Resources::Root());
    return !relative.empty() && *relative.begin() != "..";
}

// The pictures among the files read that the run has decoded (asked while the run's resources are there): those
// of the resources once their pixels were used, every one the launcher fetched.
std::set<std::filesystem::path> DecodedPictures(const std::vector<std::filesystem::path>& reads) {
    std::set<std::filesystem::path> decoded;
    const std::filesystem::path root = engine::Resources::Root();
    for (const auto& file : reads) {
        if (!IsPicture(file)) continue;
        if (!InResources(file)) {
            decoded.insert(file);
            continue;
        }
        const std::filesystem::path relative = file.lexically_relative(root).replace_extension();
        const engine::Texture2D* texture = engine::Resources::Load<engine::Texture2D>(relative.generic_string());
        if (texture && texture->IsDecoded()) decoded.insert(file);
    }
    return decoded;
}

// The sounds the launcher fetched, which it decodes whole when they come (the game's own clips are decoded when
// first played, which no start does before the menu).
std::set<std::filesystem::path> LauncherSounds(const std::vector<std::filesystem::path>& reads) {
    std::set<std::filesystem::path> sounds;
    for (const auto& file : reads)
        if (IsSound(file) && !InResources(file)) sounds.insert(file);
    return sounds;
}

// Decoding those sounds once more: CPU seconds.
double SoundSeconds(const std::set<std::filesystem::path>& files) {
    double seconds = 0;
    for (const auto& file : files) {
        std::vector<uint8_t> bytes;
        if (!engine::ReadFileBytes(file, bytes)) continue;
        const double start = bench::CpuSeconds();
        engine::AudioClip clip;
        std::string error;
        benchmark::DoNotOptimize(engine::DecodeAudioClip(bytes, clip, error));
        seconds += bench::CpuSeconds() - start;
    }
    return seconds;
}

bool IsFilm(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".webm" || ext == ".mkv" || ext == ".mp4";
}

// Decoding every picture of the films read (the splash film): CPU seconds. A start decodes each as it is shown
// (headless too, though it never converts them), so they belong to the floor.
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
    double wall = 0, cpu = 0, engineCpu = 0, splashCpu = 0, menuCpu = 0;
    int frames = 0;
    // The first start's reads (its scene files among them) and decoded pictures make the floor.
    static bool firstDone = false;
    const bool first = !firstDone;
    firstDone = true;
    std::vector<std::filesystem::path> reads;
    std::set<std::filesystem::path> pictures, sounds;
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
        const bool started = app::StartGame(options, settingsOk);
        const double engineDone = bench::CpuSeconds();
        if (!started || !app::OpenFirstScene(options)) {
            state.SkipWithError("the game did not start");
            break;
        }
        engine::Runtime& runtime = engine::Runtime::Get();
        bool pressed = false;
        double launcherCpu = 0;
        frames = 0;
        for (; frames < 60 * 60 && !MenuInteractive(); ++frames) {
            if (!pressed && LauncherShown()) {
                launcherCpu = bench::CpuSeconds();
                auto script = std::make_shared<engine::ScriptedInput>();
                script->Parse("1 key tap return\n");
                engine::Input::SetScript(script);
                pressed = true;
            }
            runtime.Frame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double endCpu = bench::CpuSeconds();
        cpu += endCpu - startCpu;
        engineCpu += engineDone - startCpu;
        if (pressed) {
            splashCpu += launcherCpu - engineDone;
            menuCpu += endCpu - launcherCpu;
        }
        const bool reached = MenuInteractive();
        if (first) {
            engine::SetFileReadLog(nullptr);
            pictures = DecodedPictures(reads);
            sounds = LauncherSounds(reads);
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
    state.counters["engine_cpu_ms"] = runs > 0 ? 1000.0 * engineCpu / runs : 0;
    state.counters["splash_cpu_ms"] = runs > 0 ? 1000.0 * splashCpu / runs : 0;
    state.counters["menu_cpu_ms"] = runs > 0 ? 1000.0 * menuCpu / runs : 0;
    if (first && runs > 0) {
        // The project's settings are read by the settings loader, not through ReadFileBytes.
        std::set<std::filesystem::path> files(reads.begin(), reads.end());
        files.insert(assets / "project.yaml");
        const double film = FilmSeconds(files);
        const double floor = bench::FloorSeconds(files, pictures) + SoundSeconds(sounds) + film;
        state.counters["floor_cpu_ms"] = 1000.0 * floor;
        state.counters["files"] = static_cast<double>(files.size());
        state.counters["pictures"] = static_cast<double>(pictures.size());
        state.counters["film_cpu_ms"] = 1000.0 * film;
        state.counters["x_floor"] = floor > 0 ? cpu / runs / floor : 0;
        state.counters["setup_cpu_ms"] = 1000.0 * g_cpuAtMain;
        state.counters["video_libraries_cpu_ms"] = 1000.0 * engine::FfmpegLibraries::OpenCpuSeconds();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    g_cpuAtMain = bench::CpuSeconds();
    benchmark::RegisterBenchmark("StartUp/First", StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("StartUp/Again", StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
