#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/Process.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/jobs/WorkerPool.h"
#include "engine/net/HttpTransport.h"
#include "engine/resources/Resources.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameFixture.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/Video/VideoViewer.h"
#include "launcher/bridge/UloLauncherBridge.h"
#include "support/RunUntil.h"
#include "support/WithoutVideoLibraries.h"

namespace {

using Corvane::Launcher::InputNavigation;
using Corvane::Launcher::VideoControl;
using Corvane::Launcher::VideoViewer;
using ViewerState = VideoViewer::ViewerState;
using testsupport::RunUntil;
using testsupport::Seconds;

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>();
}

// A device a player may hold, and how it presses the sound button and then closes the viewer.
enum class Device { Pad, Keyboard, Mouse, Touch };

const char* Name(Device d) {
    switch (d) {
        case Device::Pad: return "pad";
        case Device::Keyboard: return "keyboard";
        case Device::Mouse: return "mouse";
        case Device::Touch: return "touch";
    }
    return "";
}

void PrintTo(Device d, std::ostream* os) { *os << Name(d); }

// The game started as the executable starts it, with its own content tree; the launcher screen makes the video
// viewer when a video first opens and hands it the navigation, and the bridge's commands reach both.
class LauncherViewer : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::ResetGameStatics();
        ControllerHandler::ResetStatics();
        GUIScaleUtility::ResetStatics();
        AchievementUnlocker::ResetStatics();
        data = e2e::MakeTempDir("ulorra-launcher-viewer");
        options.headless = true;
        options.dataDir = data;
    }
    void TearDown() override {
        if (running) app::StopGame();
        engine::Input::Reset();
        std::filesystem::remove_all(data);
    }
    // False when the game (or, with a screenshot, its drawing) cannot start here.
    bool Start() {
        bool settingsOk = false;
        if (!app::StartGame(options, settingsOk)) return false;
        running = true;
        if (!app::OpenFirstScene(options)) {
            running = false;
            return false;
        }
        return settingsOk;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame();
    }

    // The launcher shown, with its controller and its view (whose viewer is made when a video first opens).
    void ShowLauncher() {
        ASSERT_TRUE(RunUntil(
            [] {
                auto* view = Find<Corvane::Launcher::LauncherView>();
                return view && view->IsShown();
            },
            Seconds(20.0f)))
            << "the launcher did not show";
        controller = Find<Corvane::Launcher::LauncherController>();
        ASSERT_NE(controller, nullptr);
        view = Find<Corvane::Launcher::LauncherView>();
        ASSERT_EQ(view->Viewer(), nullptr) << "the viewer is made when a video first opens, not at the start";
        ASSERT_FALSE(view->_videoViewerTemplate.empty()) << "the launcher screen names no video viewer";
    }
    // The viewer, once a video has opened.
    bool HaveViewer() {
        if (!viewer) viewer = dynamic_cast<VideoViewer*>(view->Viewer());
        return viewer != nullptr;
    }
    engine::Texture2D* Icon(int control) const {
        return viewer->Controls()[static_cast<size_t>(control)]->_image->GetTexture();
    }
    // A screen object's centre in screen pixels (bottom-left origin), by its object or its name.
    static engine::Vector2 CentreOf(engine::GameObject* object) {
        if (!object) return {-1, -1};
        const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    static engine::Vector2 Centre(const char* name) { return CentreOf(engine::GameObject::Find(name)); }
    static std::shared_ptr<engine::ScriptedInput> Script(const std::string& text) {
        auto script = std::make_shared<engine::ScriptedInput>();
        EXPECT_TRUE(script->Parse(text)) << text;
        return script;
    }

    std::string data;
    app::Options options;
    bool running = false;
    Corvane::Launcher::LauncherController* controller = nullptr;
    Corvane::Launcher::LauncherView* view = nullptr;
    VideoViewer* viewer = nullptr;
};

class LauncherViewerDevices : public LauncherViewer, public ::testing::WithParamInterface<Device> {
protected:
    // Frames while the script runs, until done() holds (at most `seconds` of game time).
    bool Play(const std::string& script, const std::function<bool()>& done, float seconds) {
        engine::Input::SetScript(Script(script));
        return RunUntil(done, Seconds(seconds));
    }
    // A press of a screen point by the mouse (a click) or by a finger (a tap), starting at `frame`.
    static std::string PressAt(Device device, engine::Vector2 at, int frame) {
        const std::string point = std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
        const std::string f0 = std::to_string(frame), f1 = std::to_string(frame + 3);
        if (device == Device::Mouse)
            return f0 + " mouse move " + point + "\n" + f0 + " mouse down 0\n" + f0 + " touch 0 " + point + "\n" + f1 +
                   " mouse up 0\n" + f1 + " lift 0 " + point + "\n";
        return f0 + " touch 1 " + point + "\n" + f1 + " lift 1 " + point + "\n";
    }
};

// The launcher screen as a player meets it, with one device alone: the navigation goes onto the trailer's news slot
// and presses it, the trailer plays in the viewer, the sound button turns its sound off, the viewer closes (by Back
// on the pad, by the close button on the keys, the mouse and a finger), the navigation takes the device again, and
// the start item leads on to the main menu.
TEST_P(LauncherViewerDevices, TheTrailerOpensFromItsSlotPlaysClosesAndTheStartItemLeads) {
    const Device device = GetParam();
    SCOPED_TRACE(Name(device));
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    ShowLauncher();
    Frames(30);  // the slots fade in
    engine::GameObject* trailer = engine::GameObject::Find("trailer");
    engine::GameObject* start = engine::GameObject::Find("Start");
    ASSERT_NE(trailer, nullptr);
    ASSERT_NE(start, nullptr);
    const auto playing = [this] { return HaveViewer() && viewer->State() == ViewerState::Playing; };

    // Onto the trailer's slot and press it: the pad and the keys step there from the start item (down to the news,
    // down to the game, up to the news item nearest the game: the trailer) and confirm; the mouse and a finger
    // press it twice (a first press selects it, the second opens it).
    std::string open;
    switch (device) {
        case Device::Pad:
            open = "0 pad connect Test Pad\n";
            for (int i = 0; i < 4; ++i) {
                const char* button = i < 2 ? "dpaddown" : i == 2 ? "dpadup" : "south";
                open += std::to_string(2 + i * 16) + " pad button " + button + " down\n" + std::to_string(6 + i * 16) +
                        " pad button " + button + " up\n";
            }
            break;
        case Device::Keyboard: open = "0 key tap down\n16 key tap down\n32 key tap up\n48 key tap return\n"; break;
        case Device::Mouse:
        case Device::Touch:
            open = PressAt(device, CentreOf(trailer), 0) + PressAt(device, CentreOf(trailer), 20);
            break;
    }
    ASSERT_TRUE(Play(open, playing, 10.0f)) << "the trailer did not open from its slot";
    EXPECT_EQ(Corvane::Launcher::Navigation::Selection(), trailer);
    EXPECT_FALSE(Corvane::Launcher::Navigation::IsActive()) << "the viewer has the device while it is open";
    engine::VideoPlayer* player = viewer->Player();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->GetDirectAudioMute(0));
    // The bar's icons have come from the content's icon table.
    ASSERT_TRUE(RunUntil([this] { return Icon(1) && Icon(1)->width == 64; }, Seconds(5.0f)));

    std::string sound;
    switch (device) {
        case Device::Pad:
            sound = "2 pad button dpadright down\n4 pad button dpadright up\n12 pad button south down\n14 pad button "
                    "south up\n";
            break;
        case Device::Keyboard: sound = "0 key tap right\n10 key tap return\n"; break;
        case Device::Mouse:
        case Device::Touch: sound = PressAt(device, Centre("Sound"), 2); break;
    }
    engine::Input::SetScript(Script(sound));
    Frames(20);
    EXPECT_EQ(viewer->ActiveControl(), 1);
    EXPECT_TRUE(player->GetDirectAudioMute(0)) << "the sound button turned the sound off";
    EXPECT_EQ(viewer->Controls()[1]->ActiveControlType(), VideoControl::ControlType::Mute);
    EXPECT_EQ(viewer->State(), ViewerState::Playing);

    // Closed: Back on the pad; the close button on the others (the keys step right past the outside link to it).
    std::string close;
    switch (device) {
        case Device::Pad: close = "0 pad button east down\n2 pad button east up\n"; break;
        case Device::Keyboard: close = "0 key tap right\n8 key tap right\n16 key tap return\n"; break;
        case Device::Mouse:
        case Device::Touch: close = PressAt(device, Centre("Minimise"), 2); break;
    }
    ASSERT_TRUE(Play(
        close, [this] { return viewer->State() == ViewerState::Closed; }, 3.0f));
    EXPECT_FALSE(viewer->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Corvane::Launcher::Navigation::IsActive()) << "the navigation has the device again";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(engine::Scenes::Active()->Name(), "SplashScreen") << "closing the viewer does not leave the launcher";

    // On to the start item and press it: up from the trailer for the pad and the keys, two presses for the others.
    std::string leave;
    switch (device) {
        case Device::Pad:
            leave = "2 pad button dpadup down\n6 pad button dpadup up\n18 pad button south down\n22 pad button south "
                    "up\n";
            break;
        case Device::Keyboard: leave = "0 key tap up\n16 key tap return\n"; break;
        case Device::Mouse:
        case Device::Touch: leave = PressAt(device, CentreOf(start), 2) + PressAt(device, CentreOf(start), 22); break;
    }
    ASSERT_TRUE(Play(
        leave, [] { return engine::Scenes::Active()->Name() == SceneManager::MAIN_MENU; }, 10.0f))
        << engine::Scenes::Active()->Name();
    EXPECT_FALSE(log.Contains("TIMEOUT REACHED"));
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Devices, LauncherViewerDevices,
                         ::testing::Values(Device::Pad, Device::Keyboard, Device::Mouse, Device::Touch),
                         [](const auto& info) { return std::string(Name(info.param)); });

// The launcher screen's sound table plays our own sounds, and both of its sources go on through a listener pause.
TEST_F(LauncherViewer, TheLaunchersSoundTableHasItsOwnSounds) {
    using SoundType = Corvane::Launcher::AudioManager::SoundType;
    ASSERT_TRUE(Start());
    ShowLauncher();
    Corvane::Launcher::AudioManager* audio = controller->View()->AudioManager();
    ASSERT_NE(audio, nullptr);
    const std::pair<SoundType, const char*> rows[] = {{SoundType::GameHighlight, "GameHighlight"},
                                                      {SoundType::NewsHighlight, "NewsHighlight"},
                                                      {SoundType::GameSelect, "GameSelect"},
                                                      {SoundType::NewsSelect, "NewsSelect"},
                                                      {SoundType::ExitLauncher, "ExitLauncher"}};
    for (const auto& [type, name] : rows) {
        SCOPED_TRACE(name);
        audio->_sfx->clip = nullptr;
        audio->Play(type);
        engine::AudioClip* clip = audio->_sfx->clip.Get();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name.rfind(name, 0), 0u) << clip->name;
        EXPECT_GT(clip->length, 0.05f);
        EXPECT_LT(clip->length, 1.0f) << "an interface sound is short";
    }
    EXPECT_TRUE(audio->_sfx->ignoreListenerPause);
    EXPECT_TRUE(audio->_music->ignoreListenerPause);
}

// A machine without FFmpeg's libraries, started by the keys alone: one error line says films cannot be played, the
// splash goes on at once to the launcher, the trailer's slot opens the viewer, which closes again and gives the
// keys back, and the start item leads on to the main menu.
TEST_F(LauncherViewer, WithoutTheVideoLibrariesTheSplashGoesOnAndTheTrailerClosesAgain) {
    const testsupport::WithoutVideoLibraries missing;
    engine::LogCapture log;
    ASSERT_TRUE(Start()) << "the game starts without its films";
    EXPECT_TRUE(RunUntil(
        [] {
            auto* bridge = Find<UloLauncherBridge>();
            return bridge && bridge->HasInvokedActivate();
        },
        Seconds(1.0f)))
        << "the splash waited for its 2 s film, which cannot play";
    // Without the film's 2 s the launcher's content has had no time to come: frames wait for it, as a headless
    // run of the game does, so a busy machine does not run the launcher into its deadline.
    const auto waitingFrame = [] {
        engine::Runtime::Get().Frame();
        if (auto* transport = engine::HttpTransport::Find()) transport->Wait(0.002);
        if (auto* pool = engine::Runtime::Get().GetSystem<engine::WorkerPool>()) pool->Settle(5.0);
    };
    ASSERT_TRUE(testsupport::RunUntil(
        [] {
            auto* shown = Find<Corvane::Launcher::LauncherView>();
            return shown && shown->IsShown();
        },
        Seconds(7.0f), waitingFrame));
    ShowLauncher();
    Frames(30);
    engine::Input::SetScript(Script("0 key tap down\n16 key tap down\n32 key tap up\n48 key tap return\n"));
    ASSERT_TRUE(RunUntil([this] { return HaveViewer() && viewer->State() != ViewerState::Closed; }, Seconds(3.0f)))
        << "the trailer's slot did not open the viewer";
    ASSERT_TRUE(RunUntil([this] { return viewer->State() == ViewerState::Closed; }, Seconds(5.0f))) << "the viewer "
                                                                                                       "stayed open on "
                                                                                                       "a film that "
                                                                                                       "cannot play";
    EXPECT_TRUE(Corvane::Launcher::Navigation::IsActive()) << "the keys move the launcher again";
    EXPECT_EQ(engine::Scenes::Active()->Name(), "SplashScreen");
    engine::Input::SetScript(Script("0 key tap up\n16 key tap return\n"));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active()->Name() == SceneManager::MAIN_MENU; }, Seconds(10.0f)))
        << engine::Scenes::Active()->Name();
    EXPECT_EQ(log.Count("Films cannot be played: FFmpeg's libraries cannot be opened"), 1);
    EXPECT_FALSE(log.Contains("TIMEOUT REACHED"));
}

}  // namespace
