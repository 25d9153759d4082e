/*
 * Keeps the program-wide settings, answers questions about the platform and locale, and opens web
 * addresses in another process. Settings live in one lazily made state behind a mutex, while the
 * quit request and its status are atomics that the frame loop can read without locking. Paths and
 * the version fall back to defaults while their stored strings are empty. An address passes
 * through checks, a program search and a double fork, and a failure at any of these steps is
 * logged and returned as false.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

constexpr std::size_t MAX_URL_LENGTH = 4096;

struct ApplicationState {
    std::mutex mutex;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool headless = false;
    std::string persistentDataPath;
    std::string dataPath;
    std::string streamingAssetsPath;
    std::string version;
    std::string urlOpener = "xdg-open";
};

// The first call also registers Reset with ProcessState, once, because both statics are
// initialised a single time.
ApplicationState& App() {
    static ApplicationState state;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Application::Reset);
    return state;
}

// Read by the frame loop while menus may ask to quit; kept apart from the locked state.
std::atomic<bool> quitRequested{false};
// Zero is ExitStatus::Ok and doubles as "no status recorded yet", which the exchange in Quit
// relies on.
std::atomic<int> quitStatus{0};

// Folds ASCII letters only, so the result does not depend on the C locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Why an address may not be opened; empty when it may.
std::string UrlProblem(std::string_view url) {
    if (url.empty()) return "it is empty";
    if (url.size() > MAX_URL_LENGTH) return "it is too long";
    // A program given this as its argument could take it for an option.
    if (url.front() == '-') return "it starts with '-'";
    // The unsigned type keeps bytes from 0x80 up above the 0x20 limit; as negative chars they
    // would be refused as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return "it contains spaces or control characters";
    }
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "it has no scheme";
    std::string_view scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https") &&
        !EqualsIgnoringCase(scheme, "market")) {
        return "only http, https and market addresses are opened";
    }
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//" || rest.size() <= 2 || rest[2] == '/') return "it names no host";
    return {};
}

// The opener's full path: given with a slash, or the first executable match on PATH.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr && path[0] != '\0' ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        std::size_t end = dirs.find(':');
        std::string_view dir = dirs.substr(0, end);
        dirs = end == std::string_view::npos ? std::string_view() : dirs.substr(end + 1);
        // An empty PATH entry traditionally means the current directory; skipping it keeps the
        // search out of the working folder.
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Starts the program with the address as its one argument, detached (double fork, so no zombie is left and the
// game never waits for a browser). Returns false with errno's text when it could not be started.
bool Spawn(const std::string& program, const std::string& url, std::string& problem) {
    int pipeFds[2];
    // Close-on-exec is what makes a successful exec visible: it closes the opener's copy of the
    // write end, and the parent then reads end of file.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = ::fork();
    if (child < 0) {
        problem = std::strerror(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on: the game may have other threads.
        ::close(pipeFds[0]);
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            // Copied first because write may change errno itself.
            int error = errno;
            (void)!::write(pipeFds[1], &error, sizeof error);
            ::_exit(1);
        }
        // The middle process leaves at once, so the parent's wait is short and the grandchild is
        // handed to the system to reap.
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        // The game ignores SIGPIPE (a closed log pipe must not end it); the opener gets the usual behaviour back.
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &defaultAction, nullptr);
        int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            // If standard input was closed, open may return descriptor 0 itself; closing it then
            // would undo the redirection.
            if (devNull != STDIN_FILENO) ::close(devNull);
        }
        ::execv(program.c_str(), argv);
        // Reached only when execv failed, since a successful call does not return.
        int error = errno;
        (void)!::write(pipeFds[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int status = 0;
    // Reaps the middle process, trying again when a signal interrupts the wait. Its status is not
    // examined, as failures arrive through the pipe.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without data once exec succeeded (close-on-exec); otherwise it carries errno.
    int error = 0;
    ssize_t got;
    // This blocks until data comes or the last write end closes. The parent had to close its own
    // copy above, or end of file would never arrive.
    do {
        got = ::read(pipeFds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        problem = std::strerror(error);
        return false;
    }
    return true;
}

// Splits at the first separator and keeps it in the remainder: "de_DE.UTF-8" gives "de" and
// "_DE.UTF-8". Without a separator the whole value is the language.
std::string_view LanguagePart(std::string_view locale, std::string_view& rest) {
    std::size_t end = locale.find_first_of("_-.@");
    rest = end == std::string_view::npos ? std::string_view() : locale.substr(end);
    return locale.substr(0, end);
}

}  // namespace

int Application::TargetFrameRate() {
    std::lock_guard lock(App().mutex);
    return App().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(App().mutex);
    // Zero and negative rates are all stored as -1, so readers have one value to test for "no
    // limit".
    App().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

int Application::VSyncCount() {
    std::lock_guard lock(App().mutex);
    return App().vSyncCount;
}

void Application::SetVSyncCount(int count) {
    if (count < 0 || count > 4) {
        Logger::Warning("VSync count " + std::to_string(count) + " is outside 0..4 and was clamped.");
        // For example, -2 becomes 0 and 7 becomes 4.
        count = count < 0 ? 0 : 4;
    }
    std::lock_guard lock(App().mutex);
    App().vSyncCount = count;
}

// Asking to quit makes the state (and so its reset) known first: a runtime made after a quit must start without it
// even in a process that never touched the rest of the application's state.
void Application::Quit() {
    App();
    quitRequested = true;
}

void Application::Quit(engine::ExitStatus status) {
    App();
    int none = 0;
    // Stores only over zero: SceneFailed followed by NotSaved stays SceneFailed, while an Ok
    // leaves the place free for a later failure.
    quitStatus.compare_exchange_strong(none, static_cast<int>(status));
    // Set after the status, so a loop that sees the request also sees the status that came with
    // it.
    quitRequested = true;
}

bool Application::QuitRequested() { return quitRequested; }
engine::ExitStatus Application::QuitStatus() { return static_cast<engine::ExitStatus>(quitStatus.load()); }

SystemLanguage Application::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the search moves on to the next name.
        if (value != nullptr && value[0] != '\0') return SystemLanguageFromLocale(value);
    }
    return engine::SystemLanguage::English;
}

SystemLanguage Application::SystemLanguageFromLocale(std::string_view locale) {
    using L = engine::SystemLanguage;
    std::string_view rest;
    std::string_view language = LanguagePart(locale, rest);
    struct Entry {
        std::string_view code;
        L language;
    };
    static constexpr Entry TABLE[] = {{"de", L::German},   {"es", L::Spanish},    {"fr", L::French}, {"it", L::Italian},
                                      {"ja", L::Japanese}, {"pt", L::Portuguese}, {"ru", L::Russian}};
    for (const auto& entry : TABLE) {
        if (EqualsIgnoringCase(language, entry.code)) return entry.language;
    }
    if (!EqualsIgnoringCase(language, "zh")) return L::English;

    // Region or script: "zh_TW", "zh-Hant", "zh_Hant_HK", "zh_CN.UTF-8", "zh_TW@..."; the codeset does not count.
    std::size_t codeset = rest.find_first_of(".@");
    // "_TW.UTF-8" is cut to "_TW", so the codeset is never compared with a region.
    std::string_view qualifiers = rest.substr(0, codeset);
    // A hant or hans modifier after '@' decides before any region is looked at; other modifiers
    // are ignored.
    if (std::size_t at = rest.find('@'); at != std::string_view::npos) {
        std::string_view modifier = rest.substr(at + 1);
        if (EqualsIgnoringCase(modifier, "hant")) return L::ChineseTraditional;
        if (EqualsIgnoringCase(modifier, "hans")) return L::ChineseSimplified;
    }
    // Reached with nothing but a codeset or modifier as well: "zh.UTF-8" is plain Chinese.
    if (qualifiers.empty()) return L::Chinese;
    while (!qualifiers.empty()) {
        qualifiers.remove_prefix(1);  // the '_' or '-'
        std::size_t end = qualifiers.find_first_of("_-");
        std::string_view part = qualifiers.substr(0, end);
        for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
            if (EqualsIgnoringCase(part, traditional)) return L::ChineseTraditional;
        }
        // The separator stays at the front because the next round removes one character.
        // "_Hant_HK" would be left as "_HK" if its first part had not matched.
        qualifiers = end == std::string_view::npos ? std::string_view() : qualifiers.substr(end);
    }
    return L::ChineseSimplified;
}

bool Application::IsDebugBuild() {
#ifdef NDEBUG
    // Follows NDEBUG, the macro that also switches off assert.
    return false;
#else
    return true;
#endif
}

RuntimePlatform Application::Platform() { return RuntimePlatform::Android; }
bool Application::IsMobilePlatform() { return true; }

std::string Application::PersistentDataPath() {
    {
        std::lock_guard lock(App().mutex);
        // The string is copied while the lock is held; the default is worked out after it is
        // released.
        if (!App().persistentDataPath.empty()) return App().persistentDataPath;
    }
    return PreferenceStore::DefaultDirectory();
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(App().mutex);
    App().persistentDataPath = std::move(path);
}

std::string Application::DataPath() {
    std::lock_guard lock(App().mutex);
    if (!App().dataPath.empty()) return App().dataPath;
#ifdef ULORRA_ASSETS_DIR
    return ULORRA_ASSETS_DIR;
#else
    return "assets";
#endif
}

void Application::SetDataPath(std::string path) {
    std::lock_guard lock(App().mutex);
    App().dataPath = std::move(path);
}

std::string Application::StreamingAssetsPath() {
    {
        // The inner block must end before DataPath is called: that locks the same mutex, which is
        // not recursive, and would deadlock.
        std::lock_guard lock(App().mutex);
        if (!App().streamingAssetsPath.empty()) return App().streamingAssetsPath;
    }
    return DataPath() + "/streaming";
}

void Application::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(App().mutex);
    App().streamingAssetsPath = std::move(path);
}

std::string Application::Version() {
    std::lock_guard lock(App().mutex);
    return App().version.empty() ? "1.0" : App().version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(App().mutex);
    App().version = std::move(version);
}

bool Application::OpenURL(const std::string& url) {
    // Checked before the headless test, so a headless run refuses the same addresses as a real
    // one.
    std::string problem = UrlProblem(url);
    if (!problem.empty()) {
        // A refused address may hold control characters, hence the printable form; the later
        // messages log addresses that passed the check.
        Logger::Error("Refused to open URL \"" + Logger::Printable(url) + "\": " + problem + ".");
        return false;
    }
    std::string opener;
    {
        std::lock_guard lock(App().mutex);
        if (App().headless) {
            Logger::Info("Headless run: would open URL " + url);
            return true;
        }
        // Copied out so that the file search and the process start run without holding the lock.
        opener = App().urlOpener;
    }
    std::string program = FindProgram(opener);
    if (program.empty()) {
        Logger::Error("Cannot open URL " + url + ": " + opener + " was not found.");
        return false;
    }
    if (!Spawn(program, url, problem)) {
        Logger::Error("Cannot open URL " + url + ": starting " + program + " failed: " + problem);
        return false;
    }
    Logger::Info("Opening URL " + url);
    return true;
}

bool Application::Headless() {
    std::lock_guard lock(App().mutex);
    return App().headless;
}

void Application::SetHeadless(bool headless) {
    std::lock_guard lock(App().mutex);
    App().headless = headless;
}

void Application::SetUrlOpener(std::string program) {
    std::lock_guard lock(App().mutex);
    // An empty name restores the default opener.
    App().urlOpener = program.empty() ? "xdg-open" : std::move(program);
}

void Application::Reset() {
    {
        // The mutex makes the state unassignable, so its fields are set one by one. These values
        // repeat the initialisers in ApplicationState; a new field has to be added in both places.
        auto& state = App();
        std::lock_guard lock(state.mutex);
        state.targetFrameRate = -1;
        state.vSyncCount = 1;
        state.headless = false;
        state.persistentDataPath.clear();
        state.dataPath.clear();
        state.streamingAssetsPath.clear();
        state.version.clear();
        state.urlOpener = "xdg-open";
    }
    quitRequested = false;
    quitStatus = 0;
}

}  // namespace engine
