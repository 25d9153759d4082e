/*
 * Drives playback as a small state machine around one decoder: Prepare creates and opens it,
 * Update polls it until it is ready, and Opened marks the player prepared and starts playback if
 * Play was waiting. From then on each Update advances the clock, asks the decoder for the picture
 * at that time and reports a frame when its number changes. Every way out, whether Stop, failure
 * or destruction, goes through CloseSource, which resets this state. Event handlers may stop or
 * destroy the player, so code that continues after raising an event first checks a Ref to itself
 * and `prepared_`.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"

namespace engine {

VideoPlayer::~VideoPlayer() = default;

std::string VideoPlayer::Describe() const {
    GameObject* owner = GetGameObject();
    return "Video player on '" + (owner ? owner->name : std::string("?")) + "'";
}

double VideoPlayer::Length() const {
    if (prepared_) return info_.length;
    if (source == VideoSource::VideoClip && clip) return clip->length;
    return 0.0;
}

uint64_t VideoPlayer::FrameCount() const {
    if (!prepared_) return clip && source == VideoSource::VideoClip ? clip->FrameCount() : 0;
    // A temporary clip borrows VideoClip::FrameCount, so the open source is counted with the same
    // rounding tolerance and the same zero result for unusable values.
    VideoClip shape;
    shape.length = info_.length;
    shape.frameRate = info_.frameRate;
    return shape.FrameCount();
}

int64_t VideoPlayer::Frame() const {
    if (!prepared_) return -1;
    // The tolerance keeps a time that lies on a frame boundary from falling into the frame before:
    // 0.29 s at 100 fps multiplies to just under 29 and would otherwise give 28.
    auto frame = static_cast<int64_t>(std::floor(time_ * info_.frameRate + 1e-6));
    auto count = static_cast<int64_t>(FrameCount());
    // The clock may rest exactly on the length. A 5 s clip at 30 fps then computes frame 150,
    // which is held to 149, the last one.
    return count > 0 ? std::clamp<int64_t>(frame, 0, count - 1) : 0;
}

void VideoPlayer::SetTime(double seconds) {
    // A NaN would pass through clamp unchanged and stay in the clock.
    if (!prepared_ || !std::isfinite(seconds)) return;
    time_ = std::clamp(seconds, 0.0, info_.length);
    reportedFrame_ = -1;  // the picture at the new position counts as new
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    VideoSourceRequest request;
    if (source == VideoSource::VideoClip) {
        if (!clip) {
            Fail("has no clip to play", true);
            return;
        }
        request.clip = clip.Get();
    } else {
        if (url.empty()) {
            Fail("has no address to play", true);
            return;
        }
        request.url = url;
        request.fileRoot = fileRoot;
    }
    // A new attempt drops an earlier failure that has not been reported yet. Play also relies on
    // this: after Prepare, the flag can only mean that this attempt failed.
    hasPendingError_ = false;
    loadWaited_ = 0.0;
    pictureShown_ = false;
    decoder_ = VideoDecoder::Create();
    // Each Prepare makes a new decoder, so the track settings kept in the player are handed over
    // again, before Open, where a decoder may already need them.
    for (auto& [track, state] : audioTracks_) decoder_->SetAudioTrack(track, state.enabled, state.muted);
    // Comes after the loop so that it overrides any setting stored for track 0.
    if (audioOutputMode == VideoAudioOutputMode::None) decoder_->SetAudioTrack(0, false, true);
    std::string error;
    VideoInfo info;
    switch (decoder_->Open(request, info, error)) {
        case VideoOpenState::Ready:
            info_ = info;
            Opened(true);
            break;
        case VideoOpenState::Pending: preparing_ = true; break;
        case VideoOpenState::Failed: Fail(error.empty() ? "cannot open its source" : error, true); break;
    }
}

bool VideoPlayer::Opened(bool failLater) {
    preparing_ = false;
    if (!std::isfinite(info_.length) || info_.length <= 0.0 || !std::isfinite(info_.frameRate) ||
        info_.frameRate <= 0.0) {
        // A clip without a length would end before it began; say so instead of "playing" nothing.
        Fail("cannot play a source without a length and a frame rate", failLater);
        return false;
    }
    prepared_ = true;
    time_ = 0.0;
    reportedFrame_ = -1;
    // The handler may destroy this player; `self` then tests false and no member may be touched.
    Ref<VideoPlayer> self(this);
    prepareCompleted.Invoke(this);
    if (!self || !prepared_) return false;
    // Read after the event, so a Pause called by the prepareCompleted handler still cancels the
    // waiting Play.
    if (playWhenPrepared_) BeginPlaying();
    // A handler of `started` may have destroyed the player too. One that only stopped it still
    // gives true here, and Update checks `prepared_` for itself.
    return static_cast<bool>(self);
}

void VideoPlayer::BeginPlaying() {
    playWhenPrepared_ = false;
    if (playing_) return;
    // A finished clip rests at its length, so without this rewind the next Update would end it
    // again at once.
    if (time_ >= info_.length) {
        time_ = 0.0;
        reportedFrame_ = -1;
    }
    playing_ = true;
    decoder_->SetPlaying(true);
    // Raised last, since the handler may destroy the player.
    started.Invoke(this);
}

void VideoPlayer::Play() {
    if (prepared_) {
        BeginPlaying();
        return;
    }
    // Set before Prepare because a source that opens at once runs Opened inside that call, and
    // Opened reads this flag to start playback.
    playWhenPrepared_ = true;
    Ref<VideoPlayer> self(this);
    Prepare();
    if (!self) return;
    if (hasPendingError_) playWhenPrepared_ = false;
}

void VideoPlayer::Pause() {
    // Also cancels a Play that is still waiting for the source, which then opens and stays paused
    // on its first picture.
    playWhenPrepared_ = false;
    if (!prepared_) {
        Prepare();
        return;
    }
    if (!playing_) return;
    playing_ = false;
    decoder_->SetPlaying(false);
}

// Safe to call with nothing open. It leaves the audio track settings and a pending error alone, so
// the settings reach the next decoder and a failure is still reported after Stop.
void VideoPlayer::CloseSource() {
    if (decoder_) {
        if (playing_) decoder_->SetPlaying(false);
        decoder_->Close();
        decoder_.reset();
    }
    preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
    time_ = 0.0;
    reportedFrame_ = -1;
    info_ = VideoInfo{};
    texture_.reset();
}

void VideoPlayer::Stop() { CloseSource(); }

void VideoPlayer::Fail(const std::string& message, bool later) {
    // Closing first means an errorReceived handler finds the player idle and can call Prepare or
    // Play again straight away.
    CloseSource();
    std::string text = Describe() + " " + message;
    // A missing or broken clip is a content fault; an address that cannot be reached is the network's.
    if (source == VideoSource::Url) {
        Logger::Warning(text);
    } else {
        Logger::Error(text);
    }
    if (later) {
        pendingError_ = std::move(text);
        hasPendingError_ = true;
    } else {
        // Must stay the last step, and callers return right after it, because the handler may
        // restart or destroy the player.
        errorReceived.Invoke(this, text);
    }
}

void VideoPlayer::Start() {
    // At the first frame rather than at creation, so a player made by code can be given its source first. A player
    // with no source at all stays quiet: it is waiting to be set up.
    bool hasSource = source == VideoSource::VideoClip ? static_cast<bool>(clip) : !url.empty();
    if (playOnAwake && hasSource && !playing_) Play();
}

void VideoPlayer::Update() {
    Ref<VideoPlayer> self(this);
    if (hasPendingError_) {
        // Flag and text are taken out before the event: a handler that retries and fails again
        // sets them anew, and that failure must wait for the next step.
        hasPendingError_ = false;
        std::string message = std::move(pendingError_);
        errorReceived.Invoke(this, message);
        if (!self) return;
    }
    // The limit covers both opening and waiting for a stream's first picture. Once a picture has
    // been shown, later stalls no longer count against it.
    if (loadTimeout > 0.0f && decoder_ && !pictureShown_ && (preparing_ || !decoder_->HasPicture())) {
        loadWaited_ += std::max(0.0f, Time::UnscaledDeltaTime());
        if (loadWaited_ >= loadTimeout) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(loadTimeout));
            Fail(std::string("gave no picture within ") + seconds + " s", false);
            return;
        }
    }
    if (preparing_ && decoder_) {
        std::string error;
        VideoInfo info;
        switch (decoder_->Poll(info, error)) {
            case VideoOpenState::Ready:
                info_ = info;
                // This is already the frame step, so a failure is raised at once. On success
                // control falls through, and the first picture can appear in this same step.
                if (!Opened(false)) return;
                break;
            case VideoOpenState::Pending: return;
            case VideoOpenState::Failed: Fail(error.empty() ? "cannot open its source" : error, false); return;
        }
    }
    if (!prepared_) return;
    // A stream that has not shown a picture yet holds the clock when the player waits for the first frame.
    const bool waiting = waitForFirstFrame && !decoder_->HasPicture();

    if (playing_ && !waiting) {
        float step = timeReference == VideoTimeReference::GameTime ? Time::DeltaTime() : Time::UnscaledDeltaTime();
        time_ += std::max(0.0f, step);
        if (time_ >= info_.length) {
            if (isLooping) {
                // The overshoot is carried into the next round so that looping does not drift: a
                // 10 s clip at 10.25 s continues from 0.25 s. A step longer than several rounds
                // still raises loopPointReached once.
                time_ = std::fmod(time_, info_.length);
                reportedFrame_ = -1;
            } else {
                // Resting exactly on the length lets Play recognise a finished clip, while
                // ShowFrame below still brings up the closing picture.
                time_ = info_.length;
                playing_ = false;
                decoder_->SetPlaying(false);
            }
            loopPointReached.Invoke(this);
            if (!self || !prepared_) return;
        }
    }

    std::string error;
    if (!texture_) texture_ = std::make_unique<Texture2D>(info_.width, info_.height);
    // Asked for in every step, paused or not, so a paused player still gets its first picture and
    // follows SetTime.
    if (!decoder_->ShowFrame(time_, *texture_, error)) {
        Fail(error.empty() ? "lost its stream" : error, false);
        return;
    }
    if (!decoder_->HasPicture()) return;
    int64_t frame = Frame();
    if (frame != reportedFrame_) {
        pictureShown_ = true;
        ShowInTarget();
        // Stored before the event: a handler that calls Stop or SetTime resets it to -1, and a
        // later write would undo that.
        reportedFrame_ = frame;
        if (sendFrameReadyEvents) frameReady.Invoke(this, frame);
    }
}

void VideoPlayer::OnDestroy() { CloseSource(); }

void VideoPlayer::ShowInTarget() {
    if (renderMode != VideoRenderMode::MaterialOverride || !texture_) return;
    if (Renderer* renderer = targetMaterialRenderer.Get())
        if (Material* material = renderer->GetMaterial()) material->SetTexture(targetMaterialProperty, texture_.get());
}

void VideoPlayer::OnGUI() {
    // A negative `reportedFrame_` means no picture has been reported for the current position, so
    // nothing is drawn until the next Update supplies one.
    if ((renderMode != VideoRenderMode::CameraFarPlane && renderMode != VideoRenderMode::CameraNearPlane) ||
        !texture_ || !prepared_ || texture_->width <= 0 || texture_->height <= 0 || reportedFrame_ < 0)
        return;
    Camera* camera = targetCamera ? targetCamera.Get() : Camera::Main();
    if (!camera) return;
    // GUI rectangles run from the top-left corner; the camera's rectangle from the bottom-left.
    const Rect view = camera->PixelRect();
    // On a screen 1080 high, a camera covering the bottom half (y 0, height 540) gets a GUI y of
    // 1080 - 0 - 540 = 540.
    const Rect area(view.x, static_cast<float>(Screen::Height()) - view.y - view.height, view.width, view.height);
    // The smaller ratio makes the whole picture fit. A 1280 x 720 picture in a 640 x 640 area
    // scales by 0.5 to 640 x 360, leaving bars of 140 above and below.
    const float scale = std::min(area.width / texture_->width, area.height / texture_->height);
    const float w = texture_->width * scale, h = texture_->height * scale;
    // The GUI colour is shared with whatever draws next, so it is saved here and put back at the
    // end.
    const Color tint = GUI::Color();
    GUI::SetColor(Color(0, 0, 0, targetCameraAlpha));
    GUI::DrawTexture(area, Texture2D::WhiteTexture());
    GUI::SetColor(Color(1, 1, 1, targetCameraAlpha));
    GUI::DrawTexture(Rect(area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h), texture_.get());
    GUI::SetColor(tint);
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track < 0) return;
    // Creates the entry with default values on first use. It works without a decoder as well,
    // since Prepare passes stored settings on.
    auto& state = audioTracks_[track];
    state.enabled = enabled;
    if (decoder_) decoder_->SetAudioTrack(track, state.enabled, state.muted);
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    auto it = audioTracks_.find(track);
    // A track never configured counts as enabled, matching AudioTrack's default; a negative number
    // never does.
    return it == audioTracks_.end() ? track >= 0 : it->second.enabled;
}

void VideoPlayer::SetDirectAudioMute(int track, bool muted) {
    if (track < 0) return;
    auto& state = audioTracks_[track];
    state.muted = muted;
    if (decoder_) decoder_->SetAudioTrack(track, state.enabled, state.muted);
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
    auto it = audioTracks_.find(track);
    return it != audioTracks_.end() && it->second.muted;
}

void VideoPlayer::RegisterType(TypeRegistry& registry) {
    registry.Enum<VideoSource>("VideoSource", VIDEO_SOURCE_NAMES);
    registry.Enum<VideoTimeReference>("VideoTimeReference", VIDEO_TIME_REFERENCE_NAMES);
    registry.Enum<VideoAudioOutputMode>("VideoAudioOutputMode", VIDEO_AUDIO_OUTPUT_MODE_NAMES);
    registry.Enum<VideoRenderMode>("VideoRenderMode", VIDEO_RENDER_MODE_NAMES);
    registry.Register<VideoPlayer, Behaviour>("VideoPlayer")
        .Field("clip", &VideoPlayer::clip)
        .Field("url", &VideoPlayer::url)
        .Field("source", &VideoPlayer::source)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("timeReference", &VideoPlayer::timeReference)
        .Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents)
        .Field("waitForFirstFrame", &VideoPlayer::waitForFirstFrame)
        .Field("skipOnDrop", &VideoPlayer::skipOnDrop)
        .Field("loadTimeout", &VideoPlayer::loadTimeout)
        .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
        .Field("renderMode", &VideoPlayer::renderMode)
        .Field("targetCamera", &VideoPlayer::targetCamera)
        .Field("targetCameraAlpha", &VideoPlayer::targetCameraAlpha)
        .Field("targetMaterialRenderer", &VideoPlayer::targetMaterialRenderer)
        .Field("targetMaterialProperty", &VideoPlayer::targetMaterialProperty)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace engine
