/*
 * Checks the process-wide settings and services of Application, Screen and Cursor: language
 * choice, opening addresses, frame pacing, quitting, paths, resolution and cursor visibility. They
 * are used through static calls, so state can last from one test to the next; the language test
 * restores the environment through EnvGuard, and the others call Reset around their work. Log
 * messages are part of the checked behaviour and are caught with LogCapture near the calls that
 * cause them. One test starts a real program and reads back the files it leaves.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Logger.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::Cursor;
using engine::LogCapture;
using engine::LogLevel;
using engine::Screen;
using engine::SystemLanguage;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Copies the values, since the pointer from getenv may not survive a later setenv. An unset
    // variable is kept as nullopt, apart from one set to an empty text, so the destructor can
    // unset it again. saved_[i] belongs to names_[i].
    explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_) {
            const char* value = std::getenv(name.c_str());
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvGuard() {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (saved_[i]) setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
            else unsetenv(names_[i].c_str());
        }
    }
    static void Set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::vector<std::string> names_;
    std::vector<std::optional<std::string>> saved_;
};

TEST(ApplicationTest, SystemLanguageComesFromTheLocaleVariables) {
    EnvGuard guard({"LC_ALL", "LC_MESSAGES", "LANG"});
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    };
    // The rows fix these rules: LC_ALL goes before LC_MESSAGES, and that before LANG, even when
    // the winner names no language, as with POSIX over de_DE. Letter case does not matter (RU_ru).
    // The language code must match whole, so deu is not German and falls back to English. For
    // Chinese a script goes before the region: zh_CN@Hant is Traditional although zh_CN alone is
    // Simplified.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::German},
        {"fr_FR.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", SystemLanguage::French},
        {"", "ja_JP.UTF-8", "de_DE", SystemLanguage::Japanese},
        {nullptr, "", "es_ES@euro", SystemLanguage::Spanish},
        {nullptr, nullptr, "it", SystemLanguage::Italian},
        {nullptr, nullptr, "pt_BR.UTF-8", SystemLanguage::Portuguese},
        {nullptr, nullptr, "RU_ru", SystemLanguage::Russian},
        {nullptr, nullptr, "zh", SystemLanguage::Chinese},
        {nullptr, nullptr, "zh.UTF-8", SystemLanguage::Chinese},
        {nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, "zh_SG", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, "zh-Hans", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_HK", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_Hant_MO", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_CN@Hant", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "en_GB.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, "nl_NL.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, "C", SystemLanguage::English},
        {nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
        {"POSIX", nullptr, "de_DE", SystemLanguage::English},
        {nullptr, nullptr, "deu", SystemLanguage::English},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    // Each case sets or unsets all three variables, so nothing is left over from the case before.
    for (const auto& c : cases) {
        EnvGuard::Set("LC_ALL", c.all);
        EnvGuard::Set("LC_MESSAGES", c.messages);
        EnvGuard::Set("LANG", c.lang);
        EXPECT_EQ(Application::SystemLanguage(), c.expected)
            << (c.all ? c.all : "-") << " / " << (c.messages ? c.messages : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

// Resets on both sides, so a headless flag or opener set by one test does not reach another.
class OpenUrlTest : public testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

TEST_F(OpenUrlTest, OnlyWebAndStoreAddressesAreOpened) {
    // Headless, an accepted address is logged as "would open URL" and no program is started.
    Application::SetHeadless(true);
    // Refused here are other schemes, texts starting with a dash that a program could take for an
    // option, blanks and control characters, and web or market addresses without "//" or without a
    // host.
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end", "-new-window", "--help",
          "http://exa mple.com", "https://example.com/\n", "https://example.com/\x1b[0m", "ftp://example.com",
          "/usr/bin/xterm", "https:", "http:example.com", "https:///path", "market:details?id=x", "mailto:a@b.c"}) {
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused to open URL")) << bad;
        // A refused address is logged escaped: it cannot start a log line of its own or send terminal codes.
        for (const std::string& line : log.Texts(LogLevel::Error))
            EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
    }
    for (const char* good :
         {"https://example.com/game?ref=menu&x=1", "HTTP://example.com", "market://details?id=com.example.game"}) {
        LogCapture log;
        EXPECT_TRUE(Application::OpenURL(good)) << good;
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("would open URL ") + good)) << good;
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

TEST_F(OpenUrlTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    char pattern[] = "/tmp/openurl-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dir = pattern;
    fs::path out = dir / "argv";
    fs::path opener = dir / "opener";
    {
        // The inner scope closes the script before it is run, as Linux refuses to execute a file
        // still open for writing. The script writes its argument count and arguments, each
        // followed by "|", to "partial" and renames that to "argv" last. Once "argv" exists, both
        // records are therefore complete.
        std::ofstream script(opener);
        // Also the signals it ignores: the game ignores SIGPIPE, the programs it starts must not.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << (dir / "partial").string() << "'\n"
               << "grep SigIgn /proc/$$/status > '" << (dir / "ignored").string() << "'\nmv '"
               << (dir / "partial").string() << "' '" << out.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    Application::SetUrlOpener(opener.string());

    // Quotes, semicolons and $(...) would run commands if a shell saw them.
    const std::string url = "https://example.com/a;touch${IFS}" + (dir / "pwned").string() + "?q=$(id)&'\"`x`";
    struct sigaction ignore {
    }, previous{};
    // An ignored signal stays ignored across exec, so without a reset in the launch code the
    // opener would inherit this.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_TRUE(Application::OpenURL(url));
    sigaction(SIGPIPE, &previous, nullptr);
    // The opener runs detached; wait for its record (the result, not the timing, is checked).
    EXPECT_TRUE(testsupport::WaitFor([&] { return fs::exists(out); })) << "the opener never wrote its record";
    std::ifstream file(out);
    std::stringstream recorded;
    recorded << file.rdbuf();
    EXPECT_EQ(recorded.str(), "1|" + url + "|");
    // A shell would turn ${IFS} into a blank and run touch, creating this file. Written this way,
    // the address holds no real blank, which would have been refused earlier.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    std::ifstream ignoredFile(dir / "ignored");
    std::string ignoredLine;
    std::getline(ignoredFile, ignoredLine);
    ASSERT_EQ(ignoredLine.rfind("SigIgn:", 0), 0u) << ignoredLine;
    // Skips the seven characters of "SigIgn:" and reads the rest as a hexadecimal mask in which
    // signal n is bit n - 1. SIGPIPE is 13 on Linux, so the tested bit is 0x1000.
    const unsigned long long ignored = std::stoull(ignoredLine.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << ignoredLine;

    LogCapture log;
    Application::SetUrlOpener((dir / "missing-opener").string());
    // Although the opener runs detached, a missing program must still be reported to the caller by
    // the return value.
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "was not found"));
    fs::remove_all(dir);
}

TEST(ApplicationTest, FramePacingQuitAndPlatformAnswers) {
    Application::Reset();
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::VSyncCount(), 1);
    {
        LogCapture log;
        Application::SetVSyncCount(9);
        EXPECT_EQ(Application::VSyncCount(), 4);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "VSync count 9"));
    }
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // The first fault that ends the run is the one the process reports.
    EXPECT_EQ(Application::QuitStatus(), engine::ExitStatus::Ok);
    // The plain Quit above recorded Ok, which is no fault, so SceneFailed may still replace it.
    // NotSaved and the last plain Quit come too late to change it.
    Application::Quit(engine::ExitStatus::SceneFailed);
    Application::Quit(engine::ExitStatus::NotSaved);
    Application::Quit();
    EXPECT_EQ(Application::QuitStatus(), engine::ExitStatus::SceneFailed);

    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Android);
    EXPECT_TRUE(Application::IsMobilePlatform());
    Application::SetDataPath("/opt/game/data");
    // Derived from the data path until a streaming path is set explicitly, as happens next.
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/game/data/streaming");
    Application::SetStreamingAssetsPath("/srv/streaming");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/srv/streaming");
    EXPECT_EQ(Application::Version(), "1.0");
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::QuitStatus(), engine::ExitStatus::Ok);
}

TEST(ScreenTest, HeadlessDefaultsRequestsAndBackendHooks) {
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SYSTEM_SETTING);

    Screen::SetResolution(960, 540, true);
    EXPECT_EQ(Screen::CurrentResolution().width, 960);
    EXPECT_TRUE(Screen::FullScreen());
    {
        LogCapture log;
        // A bad size is refused as a whole, so the width stays at 960.
        Screen::SetResolution(0, 540, false);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "0x540"));
        EXPECT_EQ(Screen::Width(), 960);
        Screen::SetSleepTimeout(-7);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "-7"));
    }

    // With a backend the request goes to it, and the size changes once it reports back.
    int requested = 0;
    // The handlers hold references to locals of this test and must not be called after it returns.
    Screen::SetResolutionHandler([&](int w, int h, bool) { requested = w * h; });
    int sleep = 0;
    Screen::SetSleepTimeoutHandler([&](int t) { sleep = t; });
    Screen::SetResolution(800, 600, false);
    EXPECT_EQ(requested, 800 * 600);
    EXPECT_EQ(Screen::Width(), 960);
    Screen::SetSize(800, 600);
    EXPECT_EQ(Screen::Width(), 800);
    // Unlike the resolution, the timeout is passed to the handler and also readable at once,
    // without a report back.
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
    EXPECT_EQ(sleep, Screen::NEVER_SLEEP);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NEVER_SLEEP);
    Screen::Reset();

    int calls = 0;
    Cursor::SetVisibilityHandler([&](bool) { ++calls; });
    EXPECT_EQ(calls, 1) << "the backend learns the current state";
    for (int i = 0; i < 3; ++i) Cursor::SetVisible(false);
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(calls, 2) << "menus set it every frame; only changes reach the backend";
    Cursor::Reset();
    EXPECT_TRUE(Cursor::Visible());
}

}  // namespace
