/*
 * Runs a real bridge component beside a splash screen and checks what it passes to the launcher:
 * splash takeover, tags, start values and navigation commands. Input is queued first and takes
 * effect in the next frame, so a test queues keys or buttons, runs a frame through Commands and
 * reads what the bridge sent. Language, input and remote setting are process-wide state, which the
 * fixture puts back on both sides of a test. The version record has to be written before the code
 * that reads it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>
#include <iterator>
#include "core/persistence/TempResources.h"

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/splash/SplashScreen.h"
#include "launcher/Scripts/Misc/RemoteSetting.h"
#include "launcher/bridge/UloLauncherBridge.h"
#include "support/EngineFixture.h"

namespace {

using Corvane::Launcher::InputNavigation;
using engine::GamepadButton;
using engine::KeyCode;

// The version record of a build, with the given metadata entries (JSON values).
std::string VersionRecord(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The nesting is built from literal spaces, so the entries have to stay indented deeper than
    // internalStorage. A value goes in single quotes because it is JSON full of double quotes; one
    // that holds a single quote would end the YAML text early. With no entries the list is written
    // as [], since a key with nothing under it would read as null.
    std::string text = "type: Version\nproductName: Ulorra\nbuildHost: test-host\nmetadata:\n  storage:\n    "
                       "internalStorage:\n";
    if (entries.empty()) text += "      []\n";
    for (const auto& [key, value] : entries) text += "      - {key: " + key + ", value: '" + value + "'}\n";
    return text;
}

class UloLauncherBridgeTest : public testsupport::EngineTest {
protected:
    // The base set-up comes first because the lines after it use the runtime. The fallback path is
    // set after the reset, and with no other server path configured it is what Initialize reports.
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
        // This frame's input, as the game's engine reads it.
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); }, this);
        Corvane::Launcher::RemoteSetting::Reset();
        Corvane::Launcher::RemoteSetting::SetFallbackPath("http://127.0.0.1:9/v2");
        // The game's string table, for the language index.
        resources.Write("Locale.csv", ReadAsset("Locale.csv"));
        // The language is a stored setting: every test starts in English.
        LocalizationManager::SetLanguage(0);
        engine::Input::Reset();
    }
    // Undoes the process-wide settings while the engine is still up, then lets the base class take
    // it down. Without this a test that ends in Japanese would hand its language to the next one.
    void TearDown() override {
        LocalizationManager::SetLanguage(0);
        engine::Input::Reset();
        Corvane::Launcher::RemoteSetting::SetFallbackPath({});
        Corvane::Launcher::RemoteSetting::Reset();
        EngineTest::TearDown();
    }
    // Reads in binary mode so that line endings stay as they are in the asset. A file that can't
    // be opened gives an empty string, not an error.
    static std::string ReadAsset(const std::string& name) {
        std::ifstream in(std::string(ULORRA_SOURCE_ASSETS) + "/resources/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A splash screen (without a clip) and the bridge beside it, in that order.
    UloLauncherBridge* MakeSplashAndBridge(SplashScreen** splashOut = nullptr) {
        auto* splash = engine::GameObject::Create("SplashScreen")->AddComponent<SplashScreen>();
        if (splashOut) *splashOut = splash;
        return engine::GameObject::Create("Bridge")->AddComponent<UloLauncherBridge>();
    }

    // What the bridge sends in each of `frames` frames (-1 for nothing).
    std::vector<int> Commands(UloLauncherBridge* bridge, int frames) {
        // Records one entry a frame. Resetting `last` before each frame is what turns a silent
        // frame into -1; if a frame sent two commands, the later one would be kept. The handler
        // holds a reference to a local, so it has to be removed before returning.
        std::vector<int> sent;
        int last = -1;
        bridge->AddNavigate(engine::Delegate<InputNavigation>::Callable(
            [&last](InputNavigation n) { last = static_cast<int>(n); }, this));
        for (int i = 0; i < frames; ++i) {
            last = -1;
            Frames(1);
            sent.push_back(last);
        }
        bridge->RemoveNavigate(engine::Delegate<InputNavigation>::AnyWithKey(this));
        return sent;
    }

    // Built before SetUp, which already writes the string table through it, and destroyed after
    // TearDown.
    testsupport::TempResources resources;
};

// Each case checks both ends of the takeover: the splash screen has a completion handler set, and
// the bridge reports that it took over. Keys are matched without regard to case, so
// "corvanelauncher" counts as "CorvaneLauncher".
TEST_F(UloLauncherBridgeTest, TheBuildMetadataDecidesTheSplashTakeover) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> metadata;
        bool takesOver;
    };
    const Case cases[] = {
        {"on", {{"CorvaneLauncher", R"({"type":"bool","value":"True"})"}}, true},
        {"key in another case", {{"corvanelauncher", R"({"type":"bool","value":"True"})"}}, true},
        // The key's presence decides, whatever its value.
        {"present but false", {{"CorvaneLauncher", R"({"type":"bool","value":"False"})"}}, true},
        {"absent", {{"Other", R"({"type":"bool","value":"True"})"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run reads the record anew.
        engine::Runtime::Shutdown();
        engine::Runtime::Create();
        // Has to be in place before the bridge is added. No frame runs between adding it and the
        // checks, so the takeover is decided by the time AddComponent returns.
        resources.Write("Version/Version.yaml", VersionRecord(c.metadata));
        SplashScreen* splash = nullptr;
        auto* bridge = MakeSplashAndBridge(&splash);
        EXPECT_EQ(static_cast<bool>(splash->OnComplete), c.takesOver);
        EXPECT_EQ(bridge->TookOverSplash(), c.takesOver);
    }
}

// Of the six entries, three become tags: CorvaneLauncher is a true bool, Flavour a text, and Empty
// a text too, even with nothing in it. Off is a false bool and Count a number, so both are left
// out; Broken holds a number that doesn't parse and is left out without failing the call. "ulorra"
// is added although no metadata entry carries it.
TEST_F(UloLauncherBridgeTest, MetadataKeysBecomeTagsWhenTheirValueIsATextOrTrue) {
    resources.Write("Version/Version.yaml", VersionRecord({{"CorvaneLauncher", R"({"type":"bool","value":"True"})"},
                                                           {"Off", R"({"type":"bool","value":"False"})"},
                                                           {"Count", R"({"type":"int32","value":"5"})"},
                                                           {"Empty", R"({"type":"string","value":""})"},
                                                           {"Flavour", R"({"type":"string","value":"demo"})"},
                                                           {"Broken", R"({"type":"int32","value":"five"})"}}));
    std::set<std::string> tags;
    UloLauncherBridge::SetLocalTags(tags);
    EXPECT_EQ(tags, (std::set<std::string>{"ulorra", "CorvaneLauncher", "Empty", "Flavour"}));
}

TEST_F(UloLauncherBridgeTest, InitializeSetsTheValuesTheLauncherReads) {
    auto* bridge = MakeSplashAndBridge();
    // No frame is run before the check, so Initialize has to finish inside the call. Its result is
    // the bridge itself, ready for the launcher to read.
    auto task = bridge->Initialize();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), bridge);
    EXPECT_EQ(bridge->ServerPath(), "http://127.0.0.1:9/v2");
    EXPECT_TRUE(bridge->Tags().count("ulorra"));
    EXPECT_EQ(bridge->Language().Name(), "en");
    EXPECT_FLOAT_EQ(bridge->AudioVolumes().Music, 0.33f);
    EXPECT_FLOAT_EQ(bridge->AudioVolumes().Sfx, 0.5f);
    // A new parser on every read.
    EXPECT_NE(bridge->LinkParser(), bridge->LinkParser());
}

// Indices 0 to 7 have a culture of their own. Anything outside falls back to English, shown here
// by one value past each end, 8 and -1.
TEST_F(UloLauncherBridgeTest, LanguageIndicesMapToCultures) {
    const std::pair<int, const char*> table[] = {{0, "en"}, {1, "de"}, {2, "es"}, {3, "fr"}, {4, "it"},
                                                 {5, "ja"}, {6, "pt"}, {7, "ru"}, {8, "en"}, {-1, "en"}};
    for (const auto& [index, code] : table)
        EXPECT_EQ(UloLauncherBridge::LanguageToCulture(index).Name(), code) << index;
}

// A repeated takeover changes nothing: the launcher is activated once, and the second continuation
// is neither stored nor run. The first one waits until ReturnToGame, and the second hand-back
// finds it already used, so `first` stays at 1.
TEST_F(UloLauncherBridgeTest, TheTakeoverKeepsTheFirstContinuationAndHandsBackOnce) {
    auto* bridge = MakeSplashAndBridge();
    int activations = 0, first = 0, second = 0;
    bridge->AddActivateNews(engine::Delegate<>::Callable([&] { ++activations; }, this));
    bridge->SplashScreenTakeover([&] { ++first; });
    bridge->SplashScreenTakeover([&] { ++second; });
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(first, 0);
    // A late subscriber is called inside its subscription.
    int late = 0;
    // The address of `late` is the key here, which keeps this subscription apart from the one made
    // with `this`.
    bridge->AddActivateNews(engine::Delegate<>::Callable([&] { ++late; }, &late));
    EXPECT_EQ(late, 1);
    bridge->ReturnToGame();
    bridge->ReturnToGame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// With no news subscriber nobody could ever call ReturnToGame, so the continuation runs inside
// SplashScreenTakeover itself. Otherwise the game would be stuck behind its splash screen.
TEST_F(UloLauncherBridgeTest, WithNobodyToShowTheLauncherTheSplashGoesOnAtOnce) {
    auto* bridge = MakeSplashAndBridge();
    int continued = 0;
    bridge->SplashScreenTakeover([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[UloLauncherBridge] No launcher to show"));
    // Before the takeover, a hand-back does nothing.
    auto* other = engine::GameObject::Create("Other")->AddComponent<UloLauncherBridge>();
    // There is no continuation to run yet; the test passes if the call simply returns.
    other->ReturnToGame();
}

// When several inputs go down in one frame a single command comes out. The mixed cases pin the
// order: Right and Down win over Up, a direction wins over Back, and Select wins over Back, even
// when one input is a key and the other a pad button.
TEST_F(UloLauncherBridgeTest, KeysAndPadGiveOneCommandAFrameInPriorityOrder) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        std::vector<GamepadButton> buttons;
        int expected;
    };
    const Case cases[] = {
        {"left arrow", {KeyCode::LeftArrow}, {}, int(InputNavigation::Left)},
        {"right and up: right", {KeyCode::RightArrow, KeyCode::UpArrow}, {}, int(InputNavigation::Right)},
        {"up and down: down", {KeyCode::UpArrow, KeyCode::DownArrow}, {}, int(InputNavigation::Down)},
        {"space", {KeyCode::Space}, {}, int(InputNavigation::Select)},
        {"return", {KeyCode::Return}, {}, int(InputNavigation::Select)},
        {"select and back: select", {KeyCode::Return, KeyCode::Escape}, {}, int(InputNavigation::Select)},
        {"escape", {KeyCode::Escape}, {}, int(InputNavigation::Back)},
        {"pad south", {}, {GamepadButton::South}, int(InputNavigation::Select)},
        {"pad east", {}, {GamepadButton::East}, int(InputNavigation::Back)},
        {"pad command button", {}, {GamepadButton::Select}, int(InputNavigation::Select)},
        {"pad d-pad up", {}, {GamepadButton::DpadUp}, int(InputNavigation::Up)},
        {"d-pad left and escape: left", {KeyCode::Escape}, {GamepadButton::DpadLeft}, int(InputNavigation::Left)},
    };
    auto* bridge = MakeSplashAndBridge();
    engine::Gamepad::QueueConnect("pad");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(2);  // settle: nothing held, no frame to skip
        for (KeyCode key : c.keys) engine::Input::QueueKey(key, true);
        for (GamepadButton button : c.buttons) engine::Gamepad::QueueButton(button, true);
        const auto sent = Commands(bridge, 1);
        EXPECT_EQ(sent[0], c.expected);
        // Releases are queued too, and reach the bridge in the settling frames of the next case.
        // Without them an old key would still be held there and could outrank the one under test.
        for (KeyCode key : c.keys) engine::Input::QueueKey(key, false);
        for (GamepadButton button : c.buttons) engine::Gamepad::QueueButton(button, false);
    }
}

// Follows the commands frame by frame. Right is sent in the first frame, and Space, pressed in the
// second, gives -1 because that frame is skipped. Select has no such pause, so Space and Return in
// neighbouring frames both arrive.
TEST_F(UloLauncherBridgeTest, ADirectionSkipsTheNextFrameAndAHeldStickPressesOnce) {
    auto* bridge = MakeSplashAndBridge();
    // No pad is connected: the keys work alone.
    ASSERT_EQ(engine::Gamepad::Current(), nullptr);
    // Right in one frame, then Space in the next: the frame after a direction reads no input.
    engine::Input::QueueKey(KeyCode::RightArrow, true);
    auto sent = Commands(bridge, 1);
    engine::Input::QueueKey(KeyCode::RightArrow, false);
    engine::Input::QueueKey(KeyCode::Space, true);
    const auto skipped = Commands(bridge, 1);
    engine::Input::QueueKey(KeyCode::Space, false);
    EXPECT_EQ(sent, std::vector<int>{int(InputNavigation::Right)});
    EXPECT_EQ(skipped, std::vector<int>{-1});
    // A select does not skip: Space then Return in the next frame are both sent.
    Frames(2);
    engine::Input::QueueKey(KeyCode::Space, true);
    sent = Commands(bridge, 1);
    engine::Input::QueueKey(KeyCode::Space, false);
    engine::Input::QueueKey(KeyCode::Return, true);
    const auto after = Commands(bridge, 1);
    engine::Input::QueueKey(KeyCode::Return, false);
    EXPECT_EQ(sent, std::vector<int>{int(InputNavigation::Select)});
    EXPECT_EQ(after, std::vector<int>{int(InputNavigation::Select)});
    // A stick held left for ten frames: one Left.
    engine::Gamepad::QueueConnect("pad");
    Frames(2);
    // A deflection of 0.9 counts as a press in its first frame and is not repeated in the nine
    // that follow. The later 0.4 gives nothing, so the threshold lies between the two.
    engine::Gamepad::QueueStick(engine::GamepadSide::Left, {-0.9f, 0.0f});
    const auto held = Commands(bridge, 10);
    EXPECT_EQ(std::count(held.begin(), held.end(), int(InputNavigation::Left)), 1);
    EXPECT_EQ(held[0], int(InputNavigation::Left));
    // Below the threshold: nothing.
    engine::Gamepad::QueueStick(engine::GamepadSide::Left, {0.0f, 0.0f});
    Frames(2);
    engine::Gamepad::QueueStick(engine::GamepadSide::Left, {0.0f, 0.4f});
    const auto slight = Commands(bridge, 3);
    EXPECT_EQ(slight, (std::vector<int>{-1, -1, -1}));
}

// The same bridge serves both languages, so it has to look the language up while running, not once
// at creation. In English (0) South selects and East goes back; in Japanese (5) South goes back
// and East selects.
TEST_F(UloLauncherBridgeTest, InJapaneseTheActionButtonsSwap) {
    auto* bridge = MakeSplashAndBridge();
    engine::Gamepad::QueueConnect("pad");
    Frames(1);
    for (int language : {0, 5}) {
        SCOPED_TRACE(language);
        LocalizationManager::SetLanguage(language);
        ASSERT_EQ(LocalizationManager::Language(), language);
        engine::Gamepad::QueueButton(GamepadButton::South, true);
        const auto south = Commands(bridge, 1);
        engine::Gamepad::QueueButton(GamepadButton::South, false);
        // Goes down in the same frame in which South comes up. That works because neither Select
        // nor Back makes the bridge skip the following frame.
        engine::Gamepad::QueueButton(GamepadButton::East, true);
        const auto east = Commands(bridge, 1);
        engine::Gamepad::QueueButton(GamepadButton::East, false);
        Frames(1);
        const int confirm = int(InputNavigation::Select), cancel = int(InputNavigation::Back);
        EXPECT_EQ(south[0], language == 5 ? cancel : confirm);
        EXPECT_EQ(east[0], language == 5 ? confirm : cancel);
    }
}

}  // namespace
