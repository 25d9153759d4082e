#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"
#include "launcher/Scripts/Core/IVideoViewer.h"
#include "launcher/Scripts/Video/VideoControl.h"

namespace engine {
class AspectRatioFitter;
class RawImage;
class TypeRegistry;
class VideoPlayer;
}  // namespace engine

namespace Corvane::Launcher {

class AudioManager;
class Interpolator;
class News;
class Spinner;
class WebHelper;

// What the viewer needs of the launcher screen around it, handed over at Initialize. Each part may be left empty.
struct VideoViewerHost {
    // The launcher's navigation model: whether it takes commands, and switching it. The viewer switches it off
    // while it is open and back on when it closes (only when it was the one that switched it off).
    std::function<bool()> navigationIsActive;
    std::function<void(bool)> setNavigationActive;
    // The remote icon table's lookup; without it the bar's buttons keep the icons of the scene.
    IconLookup getIcon;
};

// The launcher's full-screen video viewer for news whose link is an embedded video: it fades in a background,
// shows a spinner while the video is fetched, plays it once in a frame with a bar of control buttons, and closes
// at the video's end, on Back, or on its minimise button. While it is open the launcher's navigation is off and
// the launcher music is faded out.
//
// States: Closed (object hidden) -> Open(): Loading (spinner, background fading in) -> Playing (frame, bar) ->
// exit: Closing (background and frame fading out) -> Closed. An exit while Loading cancels the load: when it
// finishes nothing shows; so does a newer Open. Commands (Navigate) act only while it is Loading or Playing.
// A stream that never gives a picture ends in the exit after the fetcher's time-out.
class VideoViewer final : public engine::Behaviour, public IVideoViewer {
public:
    static void RegisterType(engine::TypeRegistry& registry);
    static constexpr const char* TAG = "VideoViewer";

    enum class ViewerState : int { Closed = 0, Loading = 1, Playing = 2, Closing = 3 };

    // Scene data.
    float _controlsBarHoldTime = 4.0f;
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;
    // 1 shown: background, darkening over a paused video, control bar, video frame.
    engine::Ref<Interpolator> _backgroundInterpolator;
    engine::Ref<Interpolator> _pauseDarkenInterpolator;
    engine::Ref<Interpolator> _controlsInterpolator;
    engine::Ref<Interpolator> _frameInterpolator;
    engine::Ref<Spinner> _spinner;

    // Once, from the launcher view: finds the bar's controls (inactive ones too, in hierarchy order) and hides the
    // viewer.
    void Initialize(std::shared_ptr<WebHelper> webHelper, AudioManager* audioManager, VideoViewerHost host);
    // The same without a host: nothing of the screen's navigation or icon table is used.
    void Initialize(std::shared_ptr<WebHelper> webHelper, AudioManager* audioManager) override {
        Initialize(std::move(webHelper), audioManager, VideoViewerHost{});
    }

    // Plays a news item's video: its link, as it stands when it begins with "http", else below the item's node.
    // Completes once the video plays, or the viewer closed instead.
    engine::Task<void> PlayVideo(std::shared_ptr<News> news) override;
    // Plays the video at `address`; `outsideLink` is the page the Youtube button opens (empty: the button hides).
    engine::Task<void> Open(std::string address, std::string outsideLink = {});
    // Starts the exit (not awaited); nothing while closed or closing.
    void Exit();
    // Left and Right move along the bar, Select acts with the focused button, Back closes; only while open and
    // the navigation model is off.
    void Navigate(InputNavigation navigation) override;

    int ActiveControl() const { return _activeControl; }
    // Keeps the bar up; wraps at both ends; moves the hover from the old control to the new one.
    void SetActiveControl(int value);
    void TogglePause();
    void PerformControlAction(VideoControl::ControlType type);
    void PerformYoutubeAction(const std::string& link);
    void ResetControls();
    void UpdateInteractTimer();
    // A link that begins with "http" is the address; otherwise `path` without its leading and trailing "/",
    // then "/", then the link.
    static std::string CreateUri(const std::string& path, const std::string& link);

    ViewerState State() const { return state_; }
    bool IsOpen() const { return state_ == ViewerState::Loading || state_ == ViewerState::Playing; }
    engine::VideoPlayer* Player() const;
    const std::string& YoutubeLink() const { return _youtubeLink; }
    const std::vector<engine::Ref<VideoControl>>& Controls() const { return _controls; }
    float LastInteractTime() const { return _lastInteractTime; }

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    engine::Task<void> ExitRoutine();
    void ControlPointerClicked(VideoControl* control);
    void ControlPointerHover(VideoControl* control, bool state);
    void OnLoopPointReached(engine::VideoPlayer* player);
    // Lets go of the current player: no more end notification, rewound and stopped.
    void ReleasePlayer();
    void SetNavigationActive(bool active);

    std::string _youtubeLink;
    engine::Ref<engine::VideoPlayer> _player;
    std::weak_ptr<WebHelper> _webHelper;
    std::vector<engine::Ref<VideoControl>> _controls;
    engine::Ref<AudioManager> _audioManager;
    int _activeControl = 0;
    float _lastInteractTime = -std::numeric_limits<float>::infinity();
    bool _isCanceled = false;

    VideoViewerHost host_;
    ViewerState state_ = ViewerState::Closed;
    // Every Open counts; a load that finishes after a newer Open or an exit shows nothing.
    uint64_t openCount_ = 0;
    // What this viewer switched off when it opened, to switch on again when it closes.
    bool navigationTaken_ = false;
    bool musicTaken_ = false;
};

}  // namespace Corvane::Launcher
