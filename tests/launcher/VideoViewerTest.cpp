#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/text/Text.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/LauncherTestSupport.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/ILinkParser.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/Video/HoverBox.h"
#include "launcher/Scripts/Video/Spinner.h"
#include "launcher/Scripts/Video/VideoControl.h"
#include "launcher/Scripts/Video/VideoViewer.h"

namespace {

using namespace Corvane::Launcher;
using ControlType = VideoControl::ControlType;
using ViewerState = VideoViewer::ViewerState;

// What a fake stream does, per address: whether it opens (and when it fails), whether it gives a picture, how long
// it is; and what the viewer did to its sound.
struct FakeStream {
    bool opens = true;
    bool picture = true;
    bool fails = false;
    double length = 10.0;
    int opened = 0;
    bool trackEnabled = false;
    bool trackMuted = true;
};

class FakeDecoder : public engine::VideoDecoder {
public:
    explicit FakeDecoder(std::map<std::string, FakeStream>* streams) : streams_(streams) {}
    engine::VideoOpenState Open(const engine::VideoSourceRequest& request, engine::VideoInfo& info,
                                std::string& error) override {
        stream_ = &(*streams_)[request.url];
        ++stream_->opened;
        return Poll(info, error);
    }
    engine::VideoOpenState Poll(engine::VideoInfo& info, std::string& error) override {
        if (stream_->fails) {
            error = "broken stream";
            return engine::VideoOpenState::Failed;
        }
        if (!stream_->opens) return engine::VideoOpenState::Pending;
        info = {stream_->length, 30.0, 64, 36};
        return engine::VideoOpenState::Ready;
    }
    bool HasPicture() const override { return stream_->picture; }
    void SetAudioTrack(int track, bool enabled, bool muted) override {
        if (track != 0 || !stream_) return;
        stream_->trackEnabled = enabled;
        stream_->trackMuted = muted;
    }

private:
    std::map<std::string, FakeStream>* streams_;
    FakeStream* stream_ = nullptr;
};

class RecordingLinkParser : public ILinkParser {
public:
    std::vector<std::string> opened;
    ParsedLink Parse(const std::string& uri) override {
        return {LinkType::Browser, "link", [this, uri] { opened.push_back(uri); }};
    }
};

constexpr const char* SERVER = "http://127.0.0.1:9/v2";

// A viewer built as the launcher's template builds it (a background, a frame with the picture and its darkening,
// a bar of four buttons with tooltips, a spinner), its navigation model and icon table stood in for, the music of
// a launcher audio manager, and videos from a fake decoder.
class VideoViewerTest : public launchertest::LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        engine::VideoDecoder::SetFactory([this] { return std::make_unique<FakeDecoder>(&streams); });
        Localizations::Create("key;en\nlang;en\nplay;Play\npause;Pause\nmute;Mute\nunmute;Unmute\n"
                              "youtube;Watch online\nminimize;Close\n",
                              engine::Culture::English());
        holder = engine::GameObject::Create("Players");
        webHelper = WebHelper::Create(holder, {}, SERVER, parser);

        root = engine::GameObject::Create("Viewer");
        viewer = root->AddComponent<VideoViewer>();
        viewer->_backgroundInterpolator = Child("Background")->AddComponent<Interpolator>();
        viewer->_frameInterpolator = Child("Frame")->AddComponent<Interpolator>();
        viewer->_pauseDarkenInterpolator = Child("Darken")->AddComponent<Interpolator>();
        viewer->_controlsInterpolator = Child("Bar")->AddComponent<Interpolator>();
        engine::GameObject* picture = Child("Picture");
        viewer->_image = picture->AddComponent<engine::RawImage>();
        viewer->_aspectRatioFitter = picture->AddComponent<engine::AspectRatioFitter>();
        engine::GameObject* spinner = Child("Spinner");
        viewer->_spinner = spinner->AddComponent<Spinner>();
        viewer->_spinner->_image = spinner->AddComponent<engine::Image>();
        viewer->_spinner->_speed = 180.0f;
        AddControl("Play Pause", {ControlType::Pause, ControlType::Play});
        AddControl("Sound", {ControlType::Unmute, ControlType::Mute});
        AddControl("Outside", {ControlType::Youtube});
        AddControl("Minimise", {ControlType::Minimize});

        engine::GameObject* audio = engine::GameObject::Create("Audio");
        audioManager = audio->AddComponent<AudioManager>();
        audioManager->_sfx = audio->AddComponent<engine::AudioSource>();
        engine::GameObject* music = engine::GameObject::Create("Music");
        audioManager->_music = music->AddComponent<engine::AudioSource>();
        audioManager->_musicInterpolatee = music->AddComponent<AudioSourceVolumeInterpolatee>();
        audioManager->_musicInterpolatee->_audioSource = audioManager->_music;
        audioManager->_musicInterpolator = music->AddComponent<Interpolator>();
        audioManager->_musicInterpolator->AddInterpolatee(audioManager->_musicInterpolatee.Get());
        theme = launchertest::MakeClip("theme", 2.0f);
        audioManager->SetMusic(theme);
        audioManager->PlayMusic(true);

        for (const char* key : {"play", "pause", "mute", "unmute", "youtube", "minimize"})
            icons[key] = std::make_shared<Visual>(nullptr, engine::Texture2D::Create(32, 32));
        VideoViewerHost host;
        host.navigationIsActive = [this] { return navigationActive; };
        host.setNavigationActive = [this](bool active) {
            navigationActive = active;
            navigationSwitches.push_back(active);
        };
        host.getIcon = [this](const std::string& key) {
            auto it = icons.find(key);
            return engine::Task<std::shared_ptr<Visual>>::FromResult(it == icons.end() ? nullptr : it->second);
        };
        viewer->Initialize(webHelper, audioManager, host);
        Frames(30);
    }
    void TearDown() override {
        webHelper->Dispose();
        LauncherTest::TearDown();
    }

    engine::GameObject* Child(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->GetTransform()->SetParent((parent ? parent : root)->GetTransform(), false);
        return child;
    }
    void AddControl(const char* name, std::vector<ControlType> types) {
        engine::GameObject* object = Child(name);
        auto* control = object->AddComponent<VideoControl>();
        control->_controls = std::move(types);
        control->_colorInterpolator = object->AddComponent<Interpolator>();
        engine::GameObject* icon = Child("Icon", object);
        control->_image = icon->AddComponent<engine::RawImage>();
        control->_aspectRatioFitter = icon->AddComponent<engine::AspectRatioFitter>();
        engine::GameObject* tip = Child("Tooltip", object);
        control->_hoverBox = tip->AddComponent<HoverBox>();
        control->_hoverBox->_text = tip->AddComponent<engine::Text>();
        control->_hoverBox->_interpolator = tip->AddComponent<Interpolator>();
    }
    VideoControl* Control(int i) const { return viewer->Controls()[static_cast<size_t>(i)].Get(); }
    std::string Tooltip(int i) const { return Control(i)->_hoverBox->_text->GetText(); }
    engine::Texture2D* Icon(const char* key) const { return icons.at(key)->Texture(); }

    // A news item's video, a clip "news/trailer/clip.webm" below the server.
    std::string Address(const std::string& name = "clip") const {
        return std::string(SERVER) + "/news/trailer/" + name + ".webm";
    }
    FakeStream& Stream(const std::string& name = "clip") { return streams[Address(name)]; }
    // Opens the video and runs until it plays (or the viewer gave up).
    void OpenAndPlay(const std::string& outsideLink = "https://videos.invalid/trailer", const std::string& name = "cli"
                                                                                                                  "p") {
        viewer->Open(Address(name), outsideLink);
        for (int i = 0; i < 120 && viewer->State() == ViewerState::Loading; ++i) Frames(1);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float MusicTarget() const { return audioManager->_musicInterpolator->TargetT(); }

    std::map<std::string, FakeStream> streams;
    std::map<std::string, std::shared_ptr<Visual>> icons;
    std::shared_ptr<RecordingLinkParser> parser = std::make_shared<RecordingLinkParser>();
    std::shared_ptr<WebHelper> webHelper;
    engine::GameObject* holder = nullptr;
    engine::GameObject* root = nullptr;
    VideoViewer* viewer = nullptr;
    AudioManager* audioManager = nullptr;
    engine::AudioClip* theme = nullptr;
    bool navigationActive = true;
    std::vector<bool> navigationSwitches;
};

TEST_F(VideoViewerTest, ItWaitsHiddenThenLoadsAndPlaysTheVideoOnceWithTheLauncherStilled) {
    EXPECT_FALSE(root->ActiveSelf()) << "Initialize hides it";
    EXPECT_EQ(viewer->Controls().size(), 4u);
    EXPECT_FLOAT_EQ(MusicTarget(), 1.0f);
    Stream().opens = false;
    viewer->Open(Address(), "https://videos.invalid/trailer");
    // Loading: shown, spinner on, navigation off, music fading out, background fading in.
    EXPECT_EQ(viewer->State(), ViewerState::Loading);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(viewer->_spinner->IsActive());
    EXPECT_EQ(navigationSwitches, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(MusicTarget(), 0.0f);
    EXPECT_FLOAT_EQ(viewer->_backgroundInterpolator->TargetT(), 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Loading) << "the stream has not opened";
    EXPECT_EQ(viewer->Player(), nullptr);

    Stream().opens = true;
    for (int i = 0; i < 10 && viewer->State() == ViewerState::Loading; ++i) Frames(1);
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    engine::VideoPlayer* player = viewer->Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->isLooping) << "the fetcher's player loops; the viewer plays it once";
    EXPECT_TRUE(Stream().trackEnabled);
    EXPECT_FALSE(Stream().trackMuted);
    EXPECT_EQ(viewer->_image->GetTexture(), player->Texture());
    EXPECT_FLOAT_EQ(viewer->_aspectRatioFitter->AspectRatio(), 64.0f / 36.0f);
    EXPECT_FALSE(viewer->_spinner->IsActive());
    EXPECT_FLOAT_EQ(viewer->_frameInterpolator->TargetT(), 1.0f);
    EXPECT_EQ(viewer->YoutubeLink(), "https://videos.invalid/trailer");
    EXPECT_TRUE(Control(2)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Stream().opened, 1);
}

TEST_F(VideoViewerTest, TheClipsEndClosesTheViewerAndGivesTheLauncherBack) {
    Stream().length = 1.0;
    OpenAndPlay();
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    engine::VideoPlayer* player = viewer->Player();
    Seconds(1.2f);
    EXPECT_NE(viewer->State(), ViewerState::Playing) << "the end closes it";
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(navigationSwitches, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(MusicTarget(), 1.0f);
    EXPECT_TRUE(viewer->YoutubeLink().empty());
    EXPECT_EQ(viewer->Player(), nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsPlaying()) << "it never loops";
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

TEST_F(VideoViewerTest, BackWhileLoadingClosesItAndTheLateLoadShowsNothing) {
    Stream().opens = false;
    viewer->Open(Address(), "https://videos.invalid/trailer");
    Frames(5);
    navigationActive = false;
    viewer->Navigate(InputNavigation::Back);
    EXPECT_EQ(viewer->State(), ViewerState::Closing);
    EXPECT_FALSE(viewer->_spinner->IsActive());
    Seconds(1.0f);
    ASSERT_EQ(viewer->State(), ViewerState::Closed);
    Stream().opens = true;
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(viewer->_spinner->IsActive()) << "the spinner stays off";
    EXPECT_EQ(viewer->Player(), nullptr);
    EXPECT_FLOAT_EQ(viewer->_frameInterpolator->TargetT(), 0.0f);
    EXPECT_TRUE(viewer->YoutubeLink().empty());
    EXPECT_TRUE(navigationActive);
}

TEST_F(VideoViewerTest, ALoadThatEndsAfterANewerOpenDoesNotReplaceIt) {
    // The first video hangs; the player gives up on it and opens another, which plays; then the first arrives.
    Stream("first").opens = false;
    viewer->Open(Address("first"));
    Frames(5);
    navigationActive = false;
    viewer->Exit();
    OpenAndPlay("", "second");
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    engine::VideoPlayer* second = viewer->Player();
    Stream("first").opens = true;
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Playing);
    EXPECT_EQ(viewer->Player(), second);
    EXPECT_EQ(viewer->_image->GetTexture(), second->Texture());
}

TEST_F(VideoViewerTest, AVideoThatCannotBeHadClosesTheViewer) {
    struct Case {
        const char* name;
        bool fails, picture;
    };
    const Case cases[] = {{"a broken stream", true, true}, {"a stream that never gives a picture", false, false}};
    webHelper->timeoutSeconds = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.fails ? "broken" : "blank";
        Stream(name).fails = c.fails;
        Stream(name).picture = c.picture;
        navigationSwitches.clear();
        viewer->Open(Address(name));
        Seconds(0.8f);
        EXPECT_EQ(viewer->State() == ViewerState::Loading, !c.fails);
        // The fetcher's time-out (shortened here from 15 s) ends a load that never shows a picture.
        Seconds(1.5f);
        EXPECT_EQ(viewer->State(), ViewerState::Closed);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_EQ(navigationSwitches, (std::vector<bool>{false, true}));
        EXPECT_FLOAT_EQ(MusicTarget(), 1.0f);
        EXPECT_TRUE(log.Contains("The video " + Address(name) + " cannot be shown"));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gave no picture within 1 s"));
}

TEST_F(VideoViewerTest, TheButtonsCycleAndTheSoundButtonShowsTheStateAndNamesTheAction) {
    OpenAndPlay();
    navigationActive = false;
    engine::VideoPlayer* player = viewer->Player();
    ASSERT_NE(player, nullptr);
    struct Step {
        const char* name;
        InputNavigation command;  // Up: nothing
        int activeControl;
        ControlType type0, type1;
        const char* icon1;
        const char* tooltip1;
        bool playing, muted;
        float darken;
    };
    // Reset: play/pause shows Pause, the sound button the "unmute" icon with the tooltip "Mute" while the
    // sound plays.
    const Step steps[] = {
        {"after the reset", InputNavigation::Up, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true,
         false, 0},
        {"pause", InputNavigation::Select, 0, ControlType::Play, ControlType::Unmute, "unmute", "Mute", false, false,
         1},
        {"play", InputNavigation::Select, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false, 0},
        {"to the sound", InputNavigation::Right, 1, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true,
         false, 0},
        {"mute", InputNavigation::Select, 1, ControlType::Pause, ControlType::Mute, "mute", "Unmute", true, true, 0},
        {"unmute", InputNavigation::Select, 1, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false,
         0},
        {"left", InputNavigation::Left, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false, 0},
        {"left wraps", InputNavigation::Left, 3, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false,
         0},
        {"right wraps", InputNavigation::Right, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true,
         false, 0},
        {"down", InputNavigation::Down, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        viewer->Navigate(s.command);
        Frames(1);
        EXPECT_EQ(viewer->ActiveControl(), s.activeControl);
        EXPECT_EQ(Control(0)->ActiveControlType(), s.type0);
        EXPECT_EQ(Control(1)->ActiveControlType(), s.type1);
        EXPECT_EQ(Control(1)->_image->GetTexture(), Icon(s.icon1));
        EXPECT_EQ(Tooltip(1), s.tooltip1);
        EXPECT_EQ(player->IsPlaying(), s.playing);
        EXPECT_EQ(player->GetDirectAudioMute(0), s.muted);
        EXPECT_EQ(Stream().trackMuted, s.muted);
        EXPECT_FLOAT_EQ(viewer->_pauseDarkenInterpolator->TargetT(), s.darken);
    }
    // The outside link opens through the link parser; the minimise button closes.
    viewer->Navigate(InputNavigation::Right);
    viewer->Navigate(InputNavigation::Right);
    viewer->Navigate(InputNavigation::Select);
    EXPECT_EQ(parser->opened, std::vector<std::string>{"https://videos.invalid/trailer"});
    viewer->Navigate(InputNavigation::Right);
    viewer->Navigate(InputNavigation::Select);
    EXPECT_EQ(viewer->State(), ViewerState::Closing);
}

TEST_F(VideoViewerTest, TheBarStaysUpFourSecondsAfterTheLastInteraction) {
    Stream().length = 60.0;
    OpenAndPlay();
    navigationActive = false;
    Interpolator* bar = viewer->_controlsInterpolator.Get();
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    Seconds(3.8f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    viewer->Navigate(InputNavigation::Right);  // a move keeps it up for another 4 s
    Seconds(3.8f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 0.0f);
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 0.0f) << "down until the next interaction";
    // A hover or an action brings it back; leaving a button does not.
    Control(2)->PointerHover.Invoke(Control(2), true);
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    EXPECT_EQ(viewer->ActiveControl(), 2);
    Seconds(4.2f);
    Control(2)->PointerHover.Invoke(Control(2), false);
    EXPECT_FLOAT_EQ(bar->TargetT(), 0.0f);
    EXPECT_EQ(viewer->ActiveControl(), 2);
    Control(0)->PointerClicked.Invoke(Control(0));
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    ASSERT_NE(viewer->Player(), nullptr);
    EXPECT_FALSE(viewer->Player()->IsPlaying()) << "a click acts with the clicked button's type";
}

TEST_F(VideoViewerTest, AnIconThatArrivesLateDoesNotReplaceTheNewerOne) {
    // The "unmute" icon is still downloading when the button turns to Mute, whose icon is there.
    engine::TaskCompletionSource<std::shared_ptr<Visual>> slow;
    VideoControl* sound = Control(1);
    sound->iconLookup = [&](const std::string& key) {
        return key == "unmute" ? slow.GetTask() : engine::Task<std::shared_ptr<Visual>>::FromResult(icons.at(key));
    };
    sound->SetActiveControlType(ControlType::Unmute);
    sound->SetActiveControlType(ControlType::Mute);
    EXPECT_EQ(sound->_image->GetTexture(), Icon("mute"));
    slow.TrySetResult(icons.at("unmute"));
    EXPECT_EQ(sound->_image->GetTexture(), Icon("mute")) << "the late icon was dropped";
    EXPECT_EQ(Tooltip(1), "Unmute");
    // A missing icon keeps the one shown.
    sound->iconLookup = [](const std::string&) { return engine::Task<std::shared_ptr<Visual>>::FromResult(nullptr); };
    sound->SetActiveControlType(ControlType::Unmute);
    EXPECT_EQ(sound->_image->GetTexture(), Icon("mute"));
    EXPECT_EQ(Tooltip(1), "Mute");
}

TEST_F(VideoViewerTest, ATooltipShowsOnHoverAndGoesTwoSecondsLaterEvenWhileHovered) {
    OpenAndPlay();
    HoverBox* box = Control(3)->_hoverBox.Get();
    EXPECT_FALSE(box->IsShown());
    Control(3)->PointerHover.Invoke(Control(3), true);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->_text->GetText(), "Close");
    EXPECT_FLOAT_EQ(box->_interpolator->TargetT(), 1.0f);
    Seconds(1.9f);
    EXPECT_TRUE(box->IsShown());
    Seconds(0.2f);
    EXPECT_FALSE(box->IsShown());
    EXPECT_FLOAT_EQ(box->_interpolator->TargetT(), 0.0f);
    // A button whose tooltip has no text shows none.
    Control(2)->_hoverBox->SetText("");
    Control(2)->PointerHover.Invoke(Control(2), true);
    EXPECT_FALSE(Control(2)->_hoverBox->IsShown());
}

TEST_F(VideoViewerTest, LosingOrGainingTheFocusWhilePlayingPausesWithTheFirstButton) {
    OpenAndPlay();
    navigationActive = false;
    viewer->Navigate(InputNavigation::Right);
    viewer->OnApplicationFocus(false);
    EXPECT_FALSE(viewer->Player()->IsPlaying());
    EXPECT_EQ(viewer->ActiveControl(), 0);
    EXPECT_EQ(Control(0)->ActiveControlType(), ControlType::Play);
    // Paused, a focus change does nothing.
    viewer->OnApplicationFocus(true);
    EXPECT_FALSE(viewer->Player()->IsPlaying());
    EXPECT_EQ(Control(0)->ActiveControlType(), ControlType::Play);
}

TEST_F(VideoViewerTest, CommandsReachItOnlyWhileItIsOpenAndTheNavigationIsOff) {
    // Closed: Back must not wake the navigation or the music of a hidden launcher.
    navigationActive = false;
    audioManager->PlayMusic(false);
    viewer->Navigate(InputNavigation::Back);
    viewer->Navigate(InputNavigation::Select);
    viewer->Exit();
    Seconds(0.5f);
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
    EXPECT_TRUE(navigationSwitches.empty());
    EXPECT_FALSE(navigationActive);
    EXPECT_FLOAT_EQ(MusicTarget(), 0.0f);
    EXPECT_FALSE(root->ActiveSelf());

    // Open with the navigation on (the screen took it back): the navigation has the commands.
    navigationActive = true;
    audioManager->PlayMusic(true);
    OpenAndPlay();
    navigationActive = true;
    viewer->Navigate(InputNavigation::Back);
    viewer->Navigate(InputNavigation::Right);
    EXPECT_EQ(viewer->State(), ViewerState::Playing);
    EXPECT_EQ(viewer->ActiveControl(), 0);
    navigationActive = false;
    viewer->Navigate(InputNavigation::Back);
    EXPECT_EQ(viewer->State(), ViewerState::Closing);
}

TEST_F(VideoViewerTest, WithoutAnOutsideLinkItsButtonHidesAndNothingActsWithoutAPlayer) {
    OpenAndPlay("");
    EXPECT_FALSE(Control(2)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Control(3)->GetGameObject()->ActiveSelf());
    viewer->PerformYoutubeAction("");
    EXPECT_TRUE(parser->opened.empty());
    // With a link it shows again.
    navigationActive = false;
    viewer->Exit();
    Seconds(1.0f);
    OpenAndPlay("https://videos.invalid/trailer");
    EXPECT_TRUE(Control(2)->GetGameObject()->ActiveSelf());
    viewer->Exit();
    Seconds(1.0f);
    // Closed, the buttons act on nothing.
    viewer->PerformControlAction(ControlType::Play);
    viewer->TogglePause();
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
}

TEST_F(VideoViewerTest, OpeningOverAPlayingVideoStopsItAndItsEndNoLongerCloses) {
    Stream("first").length = 2.0;
    OpenAndPlay("", "first");
    engine::VideoPlayer* first = viewer->Player();
    ASSERT_NE(first, nullptr);
    Seconds(0.5f);
    Stream("second").length = 30.0;
    OpenAndPlay("", "second");
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    EXPECT_FALSE(first->IsPlaying());
    Seconds(3.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Playing) << "the first one's end does not close the second";
    EXPECT_TRUE(viewer->Player()->IsPlaying());
    EXPECT_EQ(navigationSwitches, std::vector<bool>{false}) << "taken once";
}

TEST_F(VideoViewerTest, ANewsItemsVideoAddress) {
    struct Case {
        const char* path;
        const char* link;
        const char* address;
    };
    const Case cases[] = {
        {"http://h/v2/news/a", "clip.mp4", "http://h/v2/news/a/clip.mp4"},
        {"/http://h/v2/news/a//", "clip.mp4", "http://h/v2/news/a/clip.mp4"},
        {"http://h/v2/news/a", "https://other/clip.mp4", "https://other/clip.mp4"},
        {"http://h/v2/news/a", "HTTP://other/clip.mp4", "http://h/v2/news/a/HTTP://other/clip.mp4"},
        {"", "clip.mp4", "/clip.mp4"},
        {"///", "clip.mp4", "/clip.mp4"},
    };
    for (const Case& c : cases) EXPECT_EQ(VideoViewer::CreateUri(c.path, c.link), c.address) << c.path << " " << c.link;
}

}  // namespace
