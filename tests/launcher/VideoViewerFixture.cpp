/*
 * Builds the viewer's objects by hand and feeds them from scripted streams, so that a test can
 * step through a whole viewing frame by frame without network or real video. The decoder factory
 * hands each decoder the same `streams` map; a test changes an entry through Stream(), and the
 * decoder finds that entry by the opened URL. The entries are both script (opens, fails, picture,
 * length) and record (opened, track flags). SetUp wires the fields first and calls Initialize
 * last, with host callbacks that read and write the fixture's own state.
 */
#include "launcher/VideoViewerFixture.h"

namespace videoviewertest {

FakeDecoder::FakeDecoder(std::map<std::string, FakeStream>* streams) : streams_(streams) {}

engine::VideoOpenState FakeDecoder::Open(const engine::VideoSourceRequest& request, engine::VideoInfo& info,
                                         std::string& error) {
    // An address no test has described gets a default entry, which opens at once and lasts 10 s.
    // Pointers into a std::map stay valid when entries are added, so stream_ survives a later
    // Stream() call for another name.
    stream_ = &(*streams_)[request.url];
    ++stream_->opened;
    return Poll(info, error);
}

engine::VideoOpenState FakeDecoder::Poll(engine::VideoInfo& info, std::string& error) {
    // Failure is looked at before `opens`, so an entry with both set fails. The entry is read
    // afresh at each poll, which lets a test release or break a stream in the middle of a load.
    if (stream_->fails) {
        error = "broken stream";
        return engine::VideoOpenState::Failed;
    }
    if (!stream_->opens) return engine::VideoOpenState::Pending;
    info = {stream_->length, 30.0, 64, 36};
    return engine::VideoOpenState::Ready;
}

// Needs an earlier Open, since stream_ is null until then.
bool FakeDecoder::HasPicture() const { return stream_->picture; }

void FakeDecoder::SetAudioTrack(int track, bool enabled, bool muted) {
    // Only track 0 is recorded, and a call before Open is dropped because there is no entry to
    // write to yet.
    if (track != 0 || !stream_) return;
    stream_->trackEnabled = enabled;
    stream_->trackMuted = muted;
}

void VideoViewerTest::SetUp() {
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
    // The order of these four calls gives the indices the tests use: 0 play/pause, 1 sound, 2
    // outside link, 3 minimise. The first type in each list is the one shown after a reset.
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
        // Keeps each switch in order, so a test can tell one clean {false, true} from a repeated
        // or missing call.
        navigationSwitches.push_back(active);
    };
    host.getIcon = [this](const std::string& key) {
        auto it = icons.find(key);
        return engine::Task<std::shared_ptr<Visual>>::FromResult(it == icons.end() ? nullptr : it->second);
    };
    // Comes after all the wiring above, so the viewer starts with its fields filled; the 30 frames
    // after it are half a second at the rate Seconds() uses.
    viewer->Initialize(webHelper, audioManager, host);
    Frames(30);
}

void VideoViewerTest::TearDown() {
    webHelper->Dispose();
    LauncherTest::TearDown();
}

engine::GameObject* VideoViewerTest::Child(const char* name, engine::GameObject* parent) {
    engine::GameObject* child = engine::GameObject::Create(name);
    // Without a parent the child goes below root, so root has to exist before the first call.
    child->GetTransform()->SetParent((parent ? parent : root)->GetTransform(), false);
    return child;
}

void VideoViewerTest::AddControl(const char* name, std::vector<ControlType> types) {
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

VideoControl* VideoViewerTest::Control(int i) const { return viewer->Controls()[static_cast<size_t>(i)].Get(); }

std::string VideoViewerTest::Tooltip(int i) const { return Control(i)->_hoverBox->_text->GetText(); }

engine::Texture2D* VideoViewerTest::Icon(const char* key) const { return icons.at(key)->Texture(); }

std::string VideoViewerTest::Address(const std::string& name) const {
    return std::string(SERVER) + "/news/trailer/" + name + ".webm";
}

FakeStream& VideoViewerTest::Stream(const std::string& name) { return streams[Address(name)]; }

void VideoViewerTest::OpenAndPlay(const std::string& outsideLink, const std::string& name) {
    viewer->Open(Address(name), outsideLink);
    // Gives up after 120 frames (2 s) and also stops when the load fails, so a caller that needs a
    // playing video must check the state itself.
    for (int i = 0; i < 120 && viewer->State() == ViewerState::Loading; ++i) Frames(1);
}

// Adding 0.5 rounds to the nearest frame: 0.8 s gives 48 frames even if the float product lands
// just below 48.
void VideoViewerTest::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

// Reads where the fade is heading, not where it is, so a test sees the change without waiting for
// the fade.
float VideoViewerTest::MusicTarget() const { return audioManager->_musicInterpolator->TargetT(); }

}  // namespace videoviewertest
