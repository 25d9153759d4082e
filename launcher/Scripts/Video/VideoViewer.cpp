/*
 * Runs a video from request to close through the states Loading, Playing, Closing and Closed.
 * PlayVideo builds the address; Open fades in the background while the video loads, then connects
 * the player and starts it. The video's end, a failed load and the Minimize button lead through
 * Exit to ExitRoutine, which gives back the music and navigation and hides the object. openCount_,
 * _isCanceled and state_ tell a coroutine that wakes late that it has been overtaken. Initialize
 * must come first, since it collects the controls and the host's callbacks.
 */
#include "launcher/Scripts/Video/VideoViewer.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/Video/Spinner.h"

namespace Corvane::Launcher {
namespace {

// As a value of _lastInteractTime: no hiding of the controls bar is pending.
constexpr float NEVER = -std::numeric_limits<float>::infinity();

void JumpTo(Interpolator* interpolator, float t) {
    if (interpolator) interpolator->SetT(t);
}

void Target(Interpolator* interpolator, bool shown) {
    if (interpolator) interpolator->SetTarget(shown);
}

}  // namespace

void VideoViewer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VideoViewer, engine::Behaviour>("VideoViewer")
        .Qualified("Corvane.Launcher.VideoViewer", "Corvane.Launcher")
        .Field("_controlsBarHoldTime", &VideoViewer::_controlsBarHoldTime)
        .Field("_image", &VideoViewer::_image)
        .Field("_aspectRatioFitter", &VideoViewer::_aspectRatioFitter)
        .Field("_backgroundInterpolator", &VideoViewer::_backgroundInterpolator)
        .Field("_pauseDarkenInterpolator", &VideoViewer::_pauseDarkenInterpolator)
        .Field("_controlsInterpolator", &VideoViewer::_controlsInterpolator)
        .Field("_frameInterpolator", &VideoViewer::_frameInterpolator)
        .Field("_spinner", &VideoViewer::_spinner)
        .Method("Exit", &VideoViewer::Exit)
        .Method("TogglePause", &VideoViewer::TogglePause);
}

void VideoViewer::Initialize(std::shared_ptr<WebHelper> webHelper, AudioManager* audioManager, VideoViewerHost host) {
    // Held weakly: each use locks it first and copes with a helper that is gone.
    _webHelper = webHelper;
    _audioManager = audioManager;
    host_ = std::move(host);
    _controls.clear();
    for (VideoControl* control : GetGameObject()->GetComponentsInChildren<VideoControl>(true)) {
        _controls.emplace_back(control);
        // Read from host_, because the parameter has already been moved from.
        control->iconLookup = host_.getIcon;
        control->PointerClicked += engine::Delegate<VideoControl*>(this, &VideoViewer::ControlPointerClicked);
        control->PointerHover += engine::Delegate<VideoControl*, bool>(this, &VideoViewer::ControlPointerHover);
    }
    GetGameObject()->SetActive(false);
}

engine::VideoPlayer* VideoViewer::Player() const { return _player.Get(); }

std::string VideoViewer::CreateUri(const std::string& path, const std::string& link) {
    // Only the start is compared, so http and https links are used as they are. Otherwise the path
    // loses its outer slashes: "/games/home/" with "intro.mp4" gives "games/home/intro.mp4".
    if (link.rfind("http", 0) == 0) return link;
    const size_t first = path.find_first_not_of('/');
    const size_t last = path.find_last_not_of('/');
    const std::string trimmed = first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
    return trimmed + "/" + link;
}

engine::Task<void> VideoViewer::PlayVideo(std::shared_ptr<News> news) {
    if (!news) return engine::Task<void>::FromResult();
    return Open(CreateUri(news->Uri(), news->Link()), news->Youtube());
}

engine::Task<void> VideoViewer::Open(std::string address, std::string outsideLink) {
    co_await engine::BindOwner(this);
    // The number of this load. After the waits below it is compared with openCount_, which a newer
    // open has raised.
    const uint64_t open = ++openCount_;
    // A video still on screen (an open asked for over another) stops and no longer closes the viewer at its end.
    ReleasePlayer();
    // A cancelled older load may wake after this reset and find the flag clear; its outdated
    // number stops it instead.
    _isCanceled = false;
    state_ = ViewerState::Loading;
    if (Spinner* spinner = _spinner.Get()) spinner->SetActive(true);
    // Navigation is taken only when the host reports it active or has no way to tell, so closing
    // does not switch on something that was off before. A second open over the first does not take
    // it again.
    if (!navigationTaken_ && (!host_.navigationIsActive || host_.navigationIsActive())) {
        navigationTaken_ = true;
        SetNavigationActive(false);
    }
    GetGameObject()->SetActive(true);
    // musicTaken_ works the same way: the music is stopped once, however many videos open over one
    // another, and ExitRoutine restarts it once.
    if (_audioManager && !musicTaken_) {
        musicTaken_ = true;
        _audioManager->PlayMusic(false);
    }
    JumpTo(_pauseDarkenInterpolator.Get(), 0.0f);
    ResetControls();
    JumpTo(_frameInterpolator.Get(), 0.0f);
    JumpTo(_backgroundInterpolator.Get(), 0.0f);
    std::optional<engine::Task<bool>> fadeIn;
    // The fade starts here but is awaited after the load, so both run side by side: a fade of 0.5
    // s and a load of 2 s take 2 s together, not 2.5 s.
    if (Interpolator* background = _backgroundInterpolator.Get()) fadeIn = background->SetTarget(true);

    std::shared_ptr<Visual> visual;
    // Without a helper the visual stays null and takes the same closing path as a failed load.
    if (auto webHelper = _webHelper.lock()) visual = co_await webHelper->GetVideo(address);
    if (fadeIn) co_await *fadeIn;
    // Closed meanwhile, or another video asked for: this load shows nothing.
    if (_isCanceled || open != openCount_) co_return;
    engine::VideoPlayer* player = visual ? visual->Video() : nullptr;
    if (!player || !visual->HasContent()) {
        Utils::Log("The video " + Utils::Printable(address) + " cannot be shown; the viewer closes", TAG);
        Exit();
        co_return;
    }
    if (Spinner* spinner = _spinner.Get()) spinner->SetActive(false);
    _youtubeLink = outsideLink;
    for (const engine::Ref<VideoControl>& control : _controls)
        if (control) control->SetYoutubeActive(!_youtubeLink.empty());
    Target(_frameInterpolator.Get(), true);
    // From here on the buttons work; PerformControlAction does nothing while _player is empty.
    _player = player;
    player->isLooping = false;
    player->skipOnDrop = false;
    const engine::Delegate<engine::VideoPlayer*> end(this, &VideoViewer::OnLoopPointReached);
    // Removed before it is added, so a player that comes back for a second showing does not hold
    // the handler twice.
    player->loopPointReached -= end;
    player->loopPointReached += end;
    // Sound is switched on each time, since a player shown before may still carry the mute from
    // then.
    player->EnableAudioTrack(0, true);
    player->SetDirectAudioMute(0, false);
    if (engine::RawImage* image = _image.Get()) {
        image->SetTexture(visual->Texture());
        image->SetColor(engine::Color::White());
    }
    player->Play();
    if (engine::AspectRatioFitter* fitter = _aspectRatioFitter.Get())
        fitter->SetAspectRatio(Utils::GetAspectRatio(visual->Texture()));
    // The bar's hold time starts again with playback, so time spent loading does not use it up.
    UpdateInteractTimer();
    state_ = ViewerState::Playing;
}

void VideoViewer::Exit() {
    if (!IsOpen()) return;
    ExitRoutine();
}

engine::Task<void> VideoViewer::ExitRoutine() {
    co_await engine::BindOwner(this);
    // Stops an Open that is still waiting for its video from starting it behind the closing
    // screen.
    _isCanceled = true;
    state_ = ViewerState::Closing;
    if (Spinner* spinner = _spinner.Get()) spinner->SetActive(false);
    _youtubeLink.clear();
    if (musicTaken_) {
        musicTaken_ = false;
        if (_audioManager) _audioManager->PlayMusic(true);
    }
    ReleasePlayer();
    std::vector<engine::Task<bool>> fades;
    // Both fades are started before either is awaited, so they run together and the wait lasts
    // only as long as the longer one.
    if (Interpolator* background = _backgroundInterpolator.Get()) fades.push_back(background->SetTarget(false));
    if (Interpolator* frame = _frameInterpolator.Get()) fades.push_back(frame->SetTarget(false));
    for (engine::Task<bool>& fade : fades) co_await fade;
    // Opened again while it faded out: that one goes on.
    if (state_ != ViewerState::Closing) co_return;
    state_ = ViewerState::Closed;
    // Navigation comes back only after the fade, while the music returned before it. If the viewer
    // was opened again meanwhile, the early return above leaves navigationTaken_ set for that
    // opening to give back later.
    if (navigationTaken_) {
        navigationTaken_ = false;
        SetNavigationActive(true);
    }
    GetGameObject()->SetActive(false);
}

void VideoViewer::ReleasePlayer() {
    if (engine::VideoPlayer* player = _player.Get()) {
        // The handler goes before the stop, so nothing the player raises while stopping can close
        // the viewer.
        player->loopPointReached -= engine::Delegate<engine::VideoPlayer*>(this, &VideoViewer::OnLoopPointReached);
        player->SetTime(0.0);
        player->Stop();
    }
    _player.Reset();
}

void VideoViewer::SetNavigationActive(bool active) {
    if (host_.setNavigationActive) host_.setNavigationActive(active);
}

void VideoViewer::OnLoopPointReached(engine::VideoPlayer*) { Exit(); }

void VideoViewer::Navigate(InputNavigation navigation) {
    if (!IsOpen()) return;
    // While the host's own navigation is active, input belongs to it. A host without this callback
    // leaves all input to an open viewer.
    if (host_.navigationIsActive && host_.navigationIsActive()) return;
    switch (navigation) {
        case InputNavigation::Left: SetActiveControl(_activeControl - 1); break;
        case InputNavigation::Right: SetActiveControl(_activeControl + 1); break;
        case InputNavigation::Select:
            if (_activeControl < static_cast<int>(_controls.size()))
                if (VideoControl* control = _controls[static_cast<size_t>(_activeControl)].Get())
                    PerformControlAction(control->ActiveControlType());
            break;
        case InputNavigation::Back: Exit(); break;
        case InputNavigation::Up:
        case InputNavigation::Down: break;
    }
}

void VideoViewer::SetActiveControl(int value) {
    // Comes before the early returns, so even a move that changes nothing keeps the bar visible.
    UpdateInteractTimer();
    const int count = static_cast<int>(_controls.size());
    if (count == 0) return;
    // The row wraps round: with 4 controls, -1 becomes 3 and 4 becomes 0.
    if (value < 0) value = count - 1;
    else if (value >= count) value = 0;
    if (value == _activeControl) return;
    if (_activeControl < count)
        if (VideoControl* old = _controls[static_cast<size_t>(_activeControl)].Get()) old->Hover(false);
    _activeControl = value;
    if (VideoControl* now = _controls[static_cast<size_t>(value)].Get()) now->Hover(true);
}

void VideoViewer::ControlPointerHover(VideoControl* control, bool state) {
    // A pointer that leaves changes nothing: the control stays active and highlighted until
    // another one takes over, so keyboard moves continue from it.
    if (!state) return;
    for (size_t i = 0; i < _controls.size(); ++i)
        if (_controls[i].Get() == control) SetActiveControl(static_cast<int>(i));
}

void VideoViewer::ControlPointerClicked(VideoControl* control) {
    if (control) PerformControlAction(control->ActiveControlType());
}

void VideoViewer::PerformControlAction(VideoControl::ControlType type) {
    engine::VideoPlayer* player = _player.Get();
    // While a video loads there is no player, so a button neither acts nor changes its type.
    if (!player) return;
    using ControlType = VideoControl::ControlType;
    switch (type) {
        case ControlType::Play:
            player->Play();
            Target(_pauseDarkenInterpolator.Get(), false);
            break;
        case ControlType::Pause:
            player->Pause();
            Target(_pauseDarkenInterpolator.Get(), true);
            break;
        // The sound buttons show the state: the muted icon unmutes.
        case ControlType::Mute: player->SetDirectAudioMute(0, false); break;
        case ControlType::Unmute: player->SetDirectAudioMute(0, true); break;
        case ControlType::Youtube: PerformYoutubeAction(_youtubeLink); break;
        case ControlType::Minimize: Exit(); break;
    }
    // The action was chosen by the old type, so the button moves on only afterwards: Pause pauses
    // and then shows Play.
    if (_activeControl < static_cast<int>(_controls.size()))
        if (VideoControl* control = _controls[static_cast<size_t>(_activeControl)].Get()) control->ChangeType();
    UpdateInteractTimer();
}

void VideoViewer::PerformYoutubeAction(const std::string& link) {
    if (link.empty()) return;
    auto webHelper = _webHelper.lock();
    // The helper may be gone by the time of the click; the link is then not opened.
    if (!webHelper) return;
    ParsedLink parsed = webHelper->ParseLink(link);
    if (parsed.open) parsed.open();
}

void VideoViewer::TogglePause() {
    if (!_player || _controls.empty()) return;
    // PerformControlAction advances the active control, so the first one has to be made active
    // before its action runs. This relies on the scene placing the button with Play and Pause
    // first.
    SetActiveControl(0);
    if (VideoControl* first = _controls.front().Get()) PerformControlAction(first->ActiveControlType());
}

void VideoViewer::ResetControls() {
    // The highlight moves to the first control before the resets, which then make each button jump
    // to its unhovered look and first type.
    SetActiveControl(0);
    for (const engine::Ref<VideoControl>& control : _controls)
        if (control) control->ResetControl();
    UpdateInteractTimer();
}

void VideoViewer::UpdateInteractTimer() {
    // A deadline, not the time of the last interaction: with a hold time of 3, an interaction at
    // 10 s keeps the bar until 13 s.
    _lastInteractTime = engine::Time::UnscaledTime() + _controlsBarHoldTime;
    Target(_controlsInterpolator.Get(), true);
}

void VideoViewer::Update() {
    if (_lastInteractTime == NEVER || engine::Time::UnscaledTime() <= _lastInteractTime) return;
    // Cleared so that the bar is told to hide once, not in every later frame; the next interaction
    // sets a new deadline.
    _lastInteractTime = NEVER;
    Target(_controlsInterpolator.Get(), false);
}

void VideoViewer::OnApplicationFocus(bool) {
    engine::VideoPlayer* player = _player.Get();
    // Called for focus gained as well as lost. The playing test keeps a video paused by losing
    // focus from resuming when focus returns.
    if (player && player->IsPlaying()) TogglePause();
}

// The player may outlive this object, so its event must not keep a handler that points here.
void VideoViewer::OnDestroy() {
    if (engine::VideoPlayer* player = _player.Get())
        player->loopPointReached -= engine::Delegate<engine::VideoPlayer*>(this, &VideoViewer::OnLoopPointReached);
}

}  // namespace Corvane::Launcher
