#pragma once

#include <string>
#include <string_view>

namespace engine {

// The values keep the game's language indices for the first nine (English 0 ... Chinese 8).
enum class SystemLanguage {
    English = 0,
    German = 1,
    Spanish = 2,
    French = 3,
    Italian = 4,
    Japanese = 5,
    Portuguese = 6,
    Russian = 7,
    Chinese = 8,
    ChineseSimplified = 9,
    ChineseTraditional = 10,
    Unknown = 11,
};

enum class RuntimePlatform { LinuxPlayer = 0, Android = 1 };

// How a run of the game ends: the process's exit status (README lists them).
enum class ExitStatus : int {
    Ok = 0,           // the run ended as asked: its frames ran, the window closed, a quit signal came
    AssetErrors = 1,  // the asset check found errors
    Refused = 2,      // the game did not start: the command line, the data folder or its files, the input script,
                      // the display or the screenshot's file
    SceneFailed = 3,  // a scene could not be loaded: the assets folder, the project settings, the first scene or
                      // one the game went on to
    NotSaved = 4,     // what the run had to write was not written: the progress at its last save, the screenshot
};

// The running program: frame pacing, quitting, paths, the user's language and the outside world.
class Application {
public:
    // Frames per second the loop aims for; -1 for as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Display refreshes per frame (0 = no vertical sync, 1..4).
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // Asks the frame loop to end after the current frame.
    static void Quit();
    // The same, for a run that cannot go on: the status is kept for the process's exit (the first one that is not
    // Ok wins).
    static void Quit(engine::ExitStatus status);
    static bool QuitRequested();
    // Ok unless a quit asked for another status.
    static engine::ExitStatus QuitStatus();

    // From LC_ALL, LC_MESSAGES, then LANG (the first one set and not empty).
    static engine::SystemLanguage SystemLanguage();
    // One locale value such as "de_DE.UTF-8": de, es, fr, it, ja, pt, ru give that language; "zh" alone gives
    // Chinese, "zh" with a region or script gives ChineseTraditional (TW, HK, MO, Hant) or ChineseSimplified (any
    // other); everything else, "C" and empty included, gives English.
    static engine::SystemLanguage SystemLanguageFromLocale(std::string_view locale);

    static bool IsDebugBuild();
    // This desktop build stands in for the Android build, so it answers as Android does.
    static RuntimePlatform Platform();
    static bool IsMobilePlatform();

    // Where the user's data lives; the preference store's default folder unless set.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The game's read-only data folder.
    static std::string DataPath();
    static void SetDataPath(std::string path);
    // The streaming-assets root; DataPath()/streaming unless set.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
    static std::string Version();
    static void SetVersion(std::string version);

    // Hands an http, https or market:// address to the desktop's handler (xdg-open, started directly with the
    // address as its only argument, never through a shell). Anything else is refused with an error line. A
    // headless run only logs what it would open. True when the address was handed over (or logged).
    static bool OpenURL(const std::string& url);
    static bool Headless();
    static void SetHeadless(bool headless);
    // The program OpenURL starts: a name looked up on PATH or a path (backends and tests).
    static void SetUrlOpener(std::string program);

    // Defaults: 60 fps unset (-1), vsync 1, no quit request (status Ok), not headless, paths and version unset (tests).
    static void Reset();
};

}  // namespace engine
