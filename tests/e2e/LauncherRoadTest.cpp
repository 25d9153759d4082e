#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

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
    script = std::make_shared<engine::ScriptedInput>();
    ASSERT_TRUE(script->Parse("0 pad button south down\n4 pad button south up\n"));
    engine::Input::SetScript(script);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, Seconds(10.0f))) << ActiveScene();
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
}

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
        if (c.fault == testsupport::ContentServer::Fault::NotFound)
            server.SetFault("/v2/ulorra/content.yml", c.fault);
        else if (c.fault != testsupport::ContentServer::Fault::None)
            server.SetFault("/v2/content.yml", c.fault);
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
