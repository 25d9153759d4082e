#include "app/Game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/AssetChecks.h"
#include "app/Registration.h"
#include "core/assets/AssetManager.h"
#include "engine/Engine.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/gl/GlBackend.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/jobs/WorkerPool.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Misc/RemoteSetting.h"

namespace app {
namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

// Screenshots are taken at a fixed size unless --size asks for another, so pictures of different machines compare.
constexpr int SCREENSHOT_WIDTH = 1280;
constexpr int SCREENSHOT_HEIGHT = 720;
// Without a window nothing says how large a picture the machine can draw; the screen laid out headless stays
// within what any GPU the game runs on takes as one texture.
constexpr int HEADLESS_MAX_SIDE = 8192;

int Status(engine::ExitStatus status) { return static_cast<int>(status); }

// Whether a file can be made or replaced at the path, found out before the run rather than after its frames. A
// file that was not there is not left behind. False with the reason.
bool CanWriteFile(const std::string& path, std::string& why) {
    struct stat info {};
    const bool existed = ::stat(path.c_str(), &info) == 0;
    if (existed && S_ISDIR(info.st_mode)) {
        why = "it is a folder";
        return false;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return true;
}

// The assets folder the run uses: given, or the one the game was built with. False with one error line when it is
// not a folder.
bool AssetsFolderThere(const Options& options) {
    const std::string dir = options.assetsDir.empty() ? engine::Application::DataPath() : options.assetsDir;
    std::error_code error;
    const auto status = std::filesystem::status(dir, error);
    if (std::filesystem::is_directory(status)) return true;
    std::string why = !std::filesystem::exists(status) ? "it does not exist"
                      : error                          ? error.message()
                                                       : "it is not a folder";
    engine::Logger::Error("The assets folder " + dir + " cannot be used: " + why + ".");
    return false;
}

// Runs frames until quit, `frames` frames, or an interrupt. Headless runs go as fast as the machine allows on the
// virtual clock; a normal run keeps to the target frame rate on the real clock.
// A paced run keeps to the real clock. An unpaced (headless) one runs its virtual clock as fast as the machine
// allows, so work handed to other threads (the launcher's pictures, decoded by the worker pool) would end after more
// or fewer frames as the machine is busier or not, and a scripted press could come before what it presses: between
// such frames the run waits for that work (at most a few seconds a frame), so it ends at the same frame every run.
void RunFrames(engine::Runtime& runtime, int frames, bool paced) {
    engine::FramePacer pacer;
    for (int ran = 0; frames < 0 || ran < frames; ++ran) {
        if (g_interrupted) runtime.RequestQuit();
        if (!runtime.Frame()) break;
        if (paced) pacer.EndFrame();
        else if (auto* pool = runtime.GetSystem<engine::WorkerPool>()) pool->Settle(5.0);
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

// An http, https or file address with something after the scheme; a trailing "/" is dropped (the launcher joins
// names to it with one).
bool LauncherServerAddress(std::string& address) {
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    std::string trimmed = address;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    static const char* const schemes[] = {"http://", "https://", "file://"};
    for (const char* scheme : schemes) {
        if (trimmed.rfind(scheme, 0) == 0 && trimmed.size() > std::strlen(scheme)) {
            address = trimmed;
            return true;
        }
    }
    return false;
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
           "  --screenshot FILE  draw offscreen on the virtual clock, write the frame after --frames N (1) to a PNG, "
           "exit\n"
           "  --launcher-server URL  the launcher's content server for this run (an http, https or file address)\n"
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
            // An empty value would quietly mean "the default" (or the current folder): refuse it. So is another
            // option: "--data-dir --scene X" means a forgotten folder, not a folder named "--scene".
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            if (args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value, not the option " + args[i + 1];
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
        } else if (a == "--launcher-server") {
            if (!value(options.launcherServer)) return false;
            if (!LauncherServerAddress(options.launcherServer)) {
                error = "--launcher-server needs an http://, https:// or file:// address";
                return false;
            }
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
    if (config.openPreferences && !engine::PreferenceStore::CanSave()) {
        // The store has said why; a run that could save nothing (or would write over another game's saves, or over
        // a file it could not read) does not start.
        engine::StopEngine();
        return false;
    }
    RegisterAllTypes();
    // Without a window the screen is still the one a window (or a screenshot) would have, not the engine's bare
    // headless size: the interface is laid out for it, so scripted clicks and touches land on the same buttons
    // with drawing and without.
    if (options.headless) {
        const engine::WindowSettings window;
        int width = options.width > 0 ? options.width : window.width;
        int height = options.width > 0 ? options.height : window.height;
        if (width > HEADLESS_MAX_SIDE || height > HEADLESS_MAX_SIDE) {
            const std::string asked = std::to_string(width) + "x" + std::to_string(height);
            width = std::min(width, HEADLESS_MAX_SIDE);
            height = std::min(height, HEADLESS_MAX_SIDE);
            engine::Logger::Warning("A run without a window lays the screen out at most " +
                                    std::to_string(HEADLESS_MAX_SIDE) + " pixels a side: " + asked + " becomes " +
                                    std::to_string(width) + "x" + std::to_string(height) + ".");
        }
        engine::Screen::SetSize(width, height);
    }
    // Videos decode headless too: the pictures are there for a screenshot and the clips end when their streams do.
    engine::FfmpegVideoDecoder::Install();
    return true;
}

void OpenSound(const Options& options) {
    // Sound unless headless; without a device the game runs silent (Open says so in one line).
    if (!options.headless && !options.checkAssets)
        if (auto audio = engine::OpenALAudio::Open()) engine::Runtime::Get().AddSystem(std::move(audio));
}

// The picture is as large as the screen laid out for it: --size (within the headless limit) or the fixed size.
bool StartScreenshotDrawing(const Options& options) {
    if (options.width > 0) return engine::GlBackend::StartOffscreen(engine::Screen::Width(), engine::Screen::Height());
    return engine::GlBackend::StartOffscreen(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT);
}

bool OpenFirstScene(const Options& options) {
    std::string first = options.scene;
    if (first.empty() && !engine::Scenes::BuildScenes().empty()) first = engine::Scenes::BuildScenes().front();
    // The launcher starts each run afresh, before the asset system's launch hook and the first scene.
    Corvane::Launcher::ResetLauncherState();
    Corvane::Launcher::RemoteSetting::SetFallbackPath(options.launcherServer);
    CorvaneCore::Assets::AssetManager::OnApplicationLaunch();
    // The asset system hangs on the library's frame hooks; it lets go of them before the engine goes.
    if (!options.screenshot.empty() && !StartScreenshotDrawing(options)) {
        CorvaneCore::Assets::AssetManager::Reset();
        engine::StopEngine();
        return false;
    }
    if (first.empty()) {
        engine::Logger::Error("There is no first scene: the project settings list no scenes.");
        Shutdown();
        return false;
    }
    // The load says why it failed, in one line.
    if (!engine::Runtime::Get().LoadSceneNow(first)) {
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
    using engine::ExitStatus;
    // Ctrl+C, a kill and a closed terminal end the run like closing the window: components hear of the quit and
    // the progress is written. Set first, so a signal during start-up ends the run the same way.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::signal(SIGHUP, OnInterrupt);
    // A closed output pipe (`ulorra | head`) must not end the run unsaved: log lines that cannot be written are
    // dropped and the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Usage().c_str());
        return Status(ExitStatus::Refused);
    }
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return Status(ExitStatus::Ok);
    }
    const bool screenshot = !options.screenshot.empty();
    // A screenshot is taken on the virtual clock, so the same frame count gives the same picture.
    if (screenshot) {
        options.headless = true;
        if (options.frames < 0) options.frames = 1;
        std::string why;
        if (!CanWriteFile(options.screenshot, why)) {
            engine::Logger::Error("The screenshot cannot be written to '" + options.screenshot + "': " + why + ".");
            return Status(ExitStatus::Refused);
        }
    }
    if (!AssetsFolderThere(options))
        return Status(options.checkAssets ? ExitStatus::AssetErrors : ExitStatus::SceneFailed);
    bool settingsOk = false;
    if (!StartGame(options, settingsOk)) return Status(ExitStatus::Refused);

    if (options.checkAssets) {
        bool ok = settingsOk && CheckGameAssets(engine::AssetsDirectory());
        engine::StopEngine();
        std::printf("%s\n", ok ? "All assets loaded." : "Some assets failed to load.");
        return Status(ok ? ExitStatus::Ok : ExitStatus::AssetErrors);
    }
    if (!settingsOk) {  // the settings' reader has said why; without them no scene of the game loads
        engine::StopEngine();
        return Status(ExitStatus::SceneFailed);
    }
    if (!options.inputScript.empty()) {
        auto script = std::make_shared<engine::ScriptedInput>();
        if (!script->LoadFile(options.inputScript)) {  // it has written its error line
            engine::StopEngine();
            return Status(ExitStatus::Refused);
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
            return Status(ExitStatus::Refused);
        }
        // The window's context is current: the scene and the GUI draw into it from the first frame.
        engine::GlBackend::Install();
    }
    // The sound device after the window: a machine without a display hears of that in one line, before the sound
    // library has anything to say about a missing card.
    OpenSound(options);
    if (!OpenFirstScene(options)) return Status(ExitStatus::SceneFailed);
    auto& runtime = engine::Runtime::Get();
    RunFrames(runtime, options.frames, !options.headless);
    const bool pictureWritten = !screenshot || engine::GlBackend::SaveScreenshot(options.screenshot);
    StopGame();
    const int failedSaves = engine::PreferenceStore::FailedSavesInARow();
    if (failedSaves > 0) {
        engine::Logger::Error("The progress of this run is not saved: the last " +
                              (failedSaves == 1 ? std::string("save") : std::to_string(failedSaves) + " saves") +
                              " to " + engine::PreferenceStore::Directory() +
                              " failed, and the folder keeps what was saved before.");
    }
    // A run the game itself ended for a fault (a scene it could not load) says so first.
    if (engine::Application::QuitStatus() != ExitStatus::Ok) return Status(engine::Application::QuitStatus());
    return Status(failedSaves > 0 || !pictureWritten ? ExitStatus::NotSaved : ExitStatus::Ok);
}

}  // namespace app
