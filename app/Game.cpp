#include "app/Game.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/Registration.h"
#include "core/assets/AssetManager.h"
#include "engine/Engine.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/rendering/GlBackend.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "engine/scene/AssetCheck.h"

namespace app {
namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

// Screenshots are taken at a fixed size, so pictures of different machines compare.
constexpr int SCREENSHOT_WIDTH = 1280;
constexpr int SCREENSHOT_HEIGHT = 720;

// Runs frames until quit, `frames` frames, or an interrupt. Headless runs go as fast as the machine allows on the
// virtual clock; a normal run keeps to the target frame rate on the real clock.
void RunFrames(engine::Runtime& runtime, int frames, bool paced) {
    engine::FramePacer pacer;
    for (int ran = 0; frames < 0 || ran < frames; ++ran) {
        if (g_interrupted) runtime.RequestQuit();
        if (!runtime.Frame()) break;
        if (paced) pacer.EndFrame();
    }
}

// "1280x720": two whole numbers from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& part, int& out) {
        char* end = nullptr;
        long n = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || part[0] == '-' || part[0] == '+' || *end != '\0' || n < 1 || n > 16384) return false;
        out = static_cast<int>(n);
        return true;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

void Shutdown() {
    engine::GlBackend::Stop();
    CorvaneCore::Assets::AssetManager::Reset();
    engine::StopEngine();
}

}  // namespace

std::string Usage() {
    return "Usage: ulorra [options]\n"
           "  --headless         no window and no sound device; a virtual clock of 60 frames per second\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     where the preference store keeps its file\n"
           "  --scene NAME       start in this scene instead of the build's first scene\n"
           "  --input FILE       feed scripted input from FILE (one event per line)\n"
           "  --assets DIR       the assets folder (default: the one the game was built with)\n"
           "  --screenshot FILE  draw offscreen on the virtual clock, write the frame after --frames N (1) to a PNG, exit\n"
           "  --check-assets     load every scene, template and data record, report errors and exit\n"
           "  --windowed         play in a window (the default)\n"
           "  --fullscreen       play full screen (Alt+Enter or F11 switches while playing)\n"
           "  --size WxH         the window's size, e.g. 1600x900\n"
           "  --help             show this text\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty value would quietly mean "the default" (or the current folder): refuse it.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--check-assets") {
            options.checkAssets = true;
        } else if (a == "--frames") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || n < 0 || n > 100000000) {
                error = "--frames needs a whole number of frames";
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(options.scene)) return false;
        } else if (a == "--input") {
            if (!value(options.inputScript)) return false;
        } else if (a == "--assets") {
            if (!value(options.assetsDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (a == "--windowed" || a == "--fullscreen") {
            options.fullScreen = a == "--fullscreen";
        } else if (a == "--size") {
            std::string text;
            if (!value(text)) return false;
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size needs a width and height such as 1280x720";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

bool StartGame(const Options& options, bool& settingsOk) {
    engine::EngineConfig config;
    config.headless = options.headless;
    config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.openPreferences = !options.checkAssets;
    settingsOk = engine::StartEngine(config);
    if (config.openPreferences && !engine::PreferenceStore::HoldsFolder()) {
        // The store has said why; a run that could save nothing (or would write over another game's saves) does
        // not start.
        engine::StopEngine();
        return false;
    }
    RegisterAllTypes();
    // Without a window the screen is still the one a window (or a screenshot) would have, not the engine's bare
    // headless size: the interface is laid out for it, so scripted clicks and touches land on the same buttons
    // with drawing and without.
    if (options.headless) {
        const engine::WindowSettings window;
        engine::Screen::SetSize(options.width > 0 ? options.width : window.width,
                                options.width > 0 ? options.height : window.height);
    }
    // Sound unless headless; without a device the game runs silent (Open says so in one line).
    if (!options.headless && !options.checkAssets)
        if (auto audio = engine::OpenALAudio::Open()) engine::Runtime::Get().AddSystem(std::move(audio));
    // Videos decode headless too: the pictures are there for a screenshot and the clips end when their streams do.
    engine::FfmpegVideoDecoder::Install();
    return true;
}

bool OpenFirstScene(const Options& options) {
    std::string first = options.scene;
    if (first.empty() && !engine::Scenes::BuildScenes().empty()) first = engine::Scenes::BuildScenes().front();
    CorvaneCore::Assets::AssetManager::OnApplicationLaunch();
    // The asset system hangs on the library's frame hooks; it lets go of them before the engine goes.
    if (!options.screenshot.empty() && !engine::GlBackend::StartOffscreen(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT)) {
        CorvaneCore::Assets::AssetManager::Reset();
        engine::StopEngine();
        return false;
    }
    if (first.empty() || !engine::Runtime::Get().LoadSceneNow(first)) {
        engine::Logger::Error("The first scene '" + first + "' could not be loaded.");
        Shutdown();
        return false;
    }
    return true;
}

void StopGame() {
    // Components hear of the end before anything is torn down.
    engine::Runtime::Get().NotifyQuit();
    Shutdown();
}

int Main(int argc, char** argv) {
    // Ctrl+C, a kill and a closed terminal end the run like closing the window: components hear of the quit and
    // the progress is written. Set first, so a signal during start-up ends the run the same way.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::signal(SIGHUP, OnInterrupt);
    Options options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    const bool screenshot = !options.screenshot.empty();
    // A screenshot is taken on the virtual clock, so the same frame count gives the same picture.
    if (screenshot) {
        options.headless = true;
        if (options.frames < 0) options.frames = 1;
    }
    bool settingsOk = false;
    if (!StartGame(options, settingsOk)) return 2;

    if (options.checkAssets) {
        bool ok = settingsOk && engine::CheckAllAssets(engine::AssetsDirectory());
        engine::StopEngine();
        std::printf("%s\n", ok ? "All assets loaded." : "Some assets failed to load.");
        return ok ? 0 : 1;
    }
    if (!options.inputScript.empty()) {
        auto script = std::make_shared<engine::ScriptedInput>();
        if (!script->LoadFile(options.inputScript)) {  // it has written its error line
            engine::StopEngine();
            return 2;
        }
        engine::Input::SetScript(script);
    }
    if (!options.headless) {
        engine::WindowSettings window;
        window.fullScreen = options.fullScreen;
        if (options.width > 0) {
            window.width = options.width;
            window.height = options.height;
        }
        std::string windowError;
        if (engine::Window::Open(window, windowError) == nullptr) {
            std::fprintf(stderr, "ulorra: %s; run with --headless to play without a window.\n", windowError.c_str());
            engine::StopEngine();
            return 2;
        }
        // The window's context is current: the scene and the GUI draw into it from the first frame.
        engine::GlBackend::Install();
    }
    if (!OpenFirstScene(options)) return 1;
    auto& runtime = engine::Runtime::Get();
    RunFrames(runtime, options.frames, !options.headless);
    const bool saved = !screenshot || engine::GlBackend::SaveScreenshot(options.screenshot);
    StopGame();
    return saved ? 0 : 1;
}

}  // namespace app
