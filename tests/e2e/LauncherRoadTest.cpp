#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/Process.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/HttpTransport.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/text/Text.h"
#include "game/GameFixture.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/UI/LandingUI.h"
#include "launcher/bridge/UloLauncherBridge.h"
#include "support/ContentServer.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

namespace {

std::string ActiveScene() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->Name() : "";
}

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>();
}

// The game's start-up in this process as the executable runs it, with the launcher fetching the game's own content
// tree from a local server (or from a server that fails in some way). Between frames the run waits a little on the
// network, so the virtual clock does not outrun the server.
class LauncherRoad : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::ResetGameStatics();
        ControllerHandler::ResetStatics();
        GUIScaleUtility::ResetStatics();
        AchievementUnlocker::ResetStatics();
        data = e2e::MakeTempDir("ulorra-launcher-road");
        options.headless = true;
        options.dataDir = data;
        options.launcherServer = server.Url("/v2");
    }
    void TearDown() override {
        if (running) app::StopGame();
        engine::Input::Reset();
        std::filesystem::remove_all(data);
    }
    void Start() {
        bool settingsOk = false;
        ASSERT_TRUE(app::StartGame(options, settingsOk));
        running = true;
        ASSERT_TRUE(settingsOk);
        ASSERT_TRUE(app::OpenFirstScene(options));
    }
    void Frame() {
        engine::Runtime::Get().Frame();
        if (auto* transport = engine::HttpTransport::Find()) transport->Wait(0.002);
    }
    // Frames (this fixture's, which wait on the transport) until done() holds, at most `limit`.
    bool RunUntil(const std::function<bool()>& done, testsupport::FrameSpan limit) {
        return testsupport::RunUntil(done, limit, [this] { Frame(); });
    }
    // The splash's end, then the time until the game leaves the splash scene for the menu; negative when it
    // never does within `seconds`.
    float SecondsFromSplashEndToMenu(float seconds = 20.0f) {
        if (!RunUntil(SplashEnded, Seconds(10.0f))) return -1.0f;
        const float end = engine::Time::Now();
        if (!RunUntil([] { return ActiveScene() != "SplashScreen"; }, Seconds(seconds))) return -1.0f;
        return engine::Time::Now() - end;
    }
    // The splash has ended (and handed its end to the launcher's bridge).
    static bool SplashEnded() {
        auto* bridge = Find<UloLauncherBridge>();
        return bridge && bridge->HasInvokedActivate();
    }
    static bool LauncherShown() {
        auto* view = Find<Corvane::Launcher::LauncherView>();
        return view && view->IsShown();
    }

    testsupport::ContentServer server{std::string(ULORRA_SOURCE_ASSETS) + "/launcher"};
    std::string data;
    app::Options options;
    bool running = false;
};

TEST_F(LauncherRoad, TheLandingScreenShowsTheHomeGameAndThePadHandsBack) {
    engine::LogCapture log;
    Start();
    auto script = std::make_shared<engine::ScriptedInput>();
    ASSERT_TRUE(script->Parse("0 pad connect Test Pad\n"));
    engine::Input::SetScript(script);
    ASSERT_TRUE(RunUntil(SplashEnded, Seconds(10.0f)));
    ASSERT_TRUE(RunUntil(LauncherShown, Seconds(7.0f))) << "the launcher did not show";
    // Filled from the home game: its background and logo, the texts of the sheet.
    auto* landing = Find<Corvane::Launcher::LandingUI>();
    ASSERT_NE(landing, nullptr);
    ASSERT_TRUE(landing->_background && landing->_logo);
    EXPECT_NE(landing->_background->GetTexture(), nullptr);
    EXPECT_NE(landing->_logo->GetTexture(), nullptr);
    EXPECT_EQ(landing->_startText->GetText(), "Start");
    EXPECT_EQ(landing->_newsTitle->GetText(), "News");
    EXPECT_EQ(landing->_gamesTitle->GetText(), "Our games");
    // It waits for the player.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(ActiveScene(), "SplashScreen");
    EXPECT_FALSE(log.Contains("TIMEOUT REACHED"));
    // The start item is the first selection: confirm leaves.
    script = std::make_shared<engine::ScriptedInput>();
    ASSERT_TRUE(script->Parse("0 pad button south down\n4 pad button south up\n"));
    engine::Input::SetScript(script);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, Seconds(10.0f))) << ActiveScene();
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
}

// One device on its own, with what it does after the launcher shows and the highlights that it passes through.
struct Hand {
    const char* name;
    std::string script;
    std::vector<std::string> highlights;
};

void PrintTo(const Hand& c, std::ostream* os) { *os << c.name; }

std::string Step(int frame, const std::string& rest) { return std::to_string(frame) + " " + rest + "\n"; }

// The pad's and the keys' steps from the start item: down to the news (the second item, nearest the start item),
// down to the game, up to the news (the first item, nearest the game), up to the start item, confirm.
// `device` says "key" (its lines read "key down <name>") or "pad button" ("pad button <name> down").
std::string Steps(const std::string& device, const std::string& down, const std::string& up,
                  const std::string& confirm) {
    const bool key = device == "key";
    std::string script;
    int frame = 0;
    for (const std::string& button : {down, down, up, up, confirm}) {
        for (const char* edge : {"down", "up"}) {
            script += Step(frame, key ? device + " " + edge + " " + button : device + " " + button + " " + edge);
            frame += 4;
        }
        frame += 12;
    }
    return script;
}

// Screen points (pixels from the bottom left of the 1280 x 720 screen).
const std::string NEWS_1 = "497 279", GAME_0 = "133 78", START = "640 467";

class LauncherByHand : public LauncherRoad, public ::testing::WithParamInterface<Hand> {};

// Each device on its own moves over the news and the game grid and leaves from the start item: the pad and the keys
// by steps, the mouse by pointing (the highlight follows it) and clicking the start item (still the selection), a
// finger by tapping (a first tap on an item selects it) and tapping the start item twice.
TEST_P(LauncherByHand, MovesOverTheNewsAndTheGamesAndLeavesFromTheStartItem) {
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil(SplashEnded, Seconds(10.0f)));
    ASSERT_TRUE(RunUntil(LauncherShown, Seconds(7.0f))) << "the launcher did not show";
    for (int i = 0; i < 30; ++i) Frame();  // the slots fade in
    std::vector<std::string> seen;
    Corvane::Launcher::Navigation::HighlightChanged() += engine::Delegate<engine::GameObject*>::Callable(
        [&seen](engine::GameObject* o) {
            if (seen.empty() || seen.back() != o->name) seen.push_back(o->name);
        },
        this);
    auto script = std::make_shared<engine::ScriptedInput>();
    ASSERT_TRUE(script->Parse(GetParam().script));
    engine::Input::SetScript(script);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, Seconds(10.0f))) << ActiveScene();
    EXPECT_EQ(seen, GetParam().highlights);
    EXPECT_FALSE(log.Contains("TIMEOUT REACHED"));
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LauncherByHand,
    ::testing::Values(Hand{"Pad",
                           "0 pad connect Test Pad\n" + Steps("pad button", "dpaddown", "dpadup", "south"),
                           {"thanks", "ulorra", "trailer", "Start"}},
                      Hand{"Keyboard", Steps("key", "down", "up", "return"), {"thanks", "ulorra", "trailer", "Start"}},
                      Hand{"Mouse",
                           Step(0, "mouse move " + NEWS_1) + Step(20, "mouse move " + GAME_0) +
                               Step(40, "mouse move " + START) + Step(60, "mouse down 0") +
                               Step(60, "touch 0 " + START) + Step(64, "mouse up 0") + Step(64, "lift 0 " + START),
                           {"hard-dreams", "ulorra", "Start"}},
                      Hand{"Touch",
                           Step(0, "touch 1 " + NEWS_1) + Step(3, "lift 1 " + NEWS_1) + Step(20, "touch 1 " + GAME_0) +
                               Step(23, "lift 1 " + GAME_0) + Step(40, "touch 1 " + START) +
                               Step(43, "lift 1 " + START) + Step(60, "touch 1 " + START) + Step(63, "lift 1 " + START),
                           {"hard-dreams", "ulorra", "Start"}}),
    [](const ::testing::TestParamInfo<Hand>& info) { return std::string(info.param.name); });

TEST_F(LauncherRoad, WithoutItsContentTheGameReachesTheMenuWithinTheDeadline) {
    struct Case {
        const char* name;
        testsupport::ContentServer::Fault fault;
        bool stopServer;
    };
    const Case cases[] = {
        {"server down", testsupport::ContentServer::Fault::None, true},
        {"root hangs", testsupport::ContentServer::Fault::Hang, false},
        {"root is garbage", testsupport::ContentServer::Fault::Garbage, false},
        {"home game missing", testsupport::ContentServer::Fault::NotFound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        server.ClearFaults();
        if (c.stopServer) server.Stop();
        if (c.fault == testsupport::ContentServer::Fault::NotFound) server.SetFault("/v2/ulorra/content.yml", c.fault);
        else if (c.fault != testsupport::ContentServer::Fault::None) server.SetFault("/v2/content.yml", c.fault);
        Start();
        const float seconds = SecondsFromSplashEndToMenu();
        ASSERT_GE(seconds, 0.0f) << "the game never left the splash";
        EXPECT_LE(seconds, 7.1f);
        EXPECT_EQ(log.Count("[LauncherController] TIMEOUT REACHED... Aborting Corvane Launcher"), 1);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, Seconds(10.0f))) << ActiveScene();
        app::StopGame();
        running = false;
        gametest::ResetGameStatics();
        ControllerHandler::ResetStatics();
        GUIScaleUtility::ResetStatics();
        AchievementUnlocker::ResetStatics();
    }
}

}  // namespace
