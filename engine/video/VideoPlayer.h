#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/gui/Texture2D.h"
#include "engine/registry/EnumNames.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class TypeRegistry;

enum class VideoSource { VideoClip = 0, Url = 1 };
inline constexpr EnumName<VideoSource> VIDEO_SOURCE_NAMES[] = {{VideoSource::VideoClip, "VideoClip"},
                                                               {VideoSource::Url, "Url"}};

// The clock a player runs on: real frame time (unaffected by the time scale, the default) or scaled game time.
enum class VideoTimeReference { RealTime = 0, GameTime = 1 };
inline constexpr EnumName<VideoTimeReference> VIDEO_TIME_REFERENCE_NAMES[] = {
    {VideoTimeReference::RealTime, "RealTime"}, {VideoTimeReference::GameTime, "GameTime"}};

enum class VideoAudioOutputMode { None = 0, Direct = 1 };
inline constexpr EnumName<VideoAudioOutputMode> VIDEO_AUDIO_OUTPUT_MODE_NAMES[] = {
    {VideoAudioOutputMode::None, "None"}, {VideoAudioOutputMode::Direct, "Direct"}};

// Where the picture goes: over a camera's view (both camera modes draw in the GUI pass, after the camera's scene,
// the picture fitted into the camera's rectangle with black bars), into a renderer's material, or nowhere (code
// reads Texture()).
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, MaterialOverride = 3, APIOnly = 4 };
inline constexpr EnumName<VideoRenderMode> VIDEO_RENDER_MODE_NAMES[] = {{VideoRenderMode::CameraFarPlane, "CameraFarPla"
                                                                                                          "ne"},
                                                                        {VideoRenderMode::CameraNearPlane, "CameraNearP"
                                                                                                           "lane"},
                                                                        {VideoRenderMode::MaterialOverride, "MaterialOv"
                                                                                                            "erride"},
                                                                        {VideoRenderMode::APIOnly, "APIOnly"}};

// Plays a clip or an address. The player keeps the playback clock and advances it in its frame step; the decoder
// (VideoDecoder::Create) opens the source and supplies pictures.
//
// Notifications, all on the main thread:
// - prepareCompleted: the source is open. When it opens at once, this comes inside Prepare() and IsPrepared() is
//   already true when Prepare returns;
// - started: playback began (inside Play());
// - frameReady(frame): a new picture is current, from the frame step, when sendFrameReadyEvents is on (the first
//   one comes in the frame step after the source opened, also while paused);
// - loopPointReached: the end of the clip (then playback stops, or starts over when looping);
// - errorReceived(message): the source cannot be played (no clip, an unreachable address, a broken stream). A
//   failure found inside Prepare or Play is reported in the next frame step, so a caller can still subscribe
//   after the call.
// Handlers may stop, restart or destroy the player.
class Camera;
class Renderer;

class VideoPlayer : public Behaviour {
public:
    ~VideoPlayer() override;

    Ref<VideoClip> clip;
    std::string url;
    VideoSource source = VideoSource::VideoClip;
    // Plays from the component's first frame when it has a source.
    bool playOnAwake = true;
    bool isLooping = false;
    VideoTimeReference timeReference = VideoTimeReference::RealTime;
    bool sendFrameReadyEvents = false;
    // For decoders that stream: hold playback until the first picture arrives, and drop late pictures.
    bool waitForFirstFrame = true;
    bool skipOnDrop = true;
    // Seconds of real time the source may take to show its first picture, opening included (0: no limit). A
    // stream that neither fails nor gives a picture in that time ends in errorReceived.
    float loadTimeout = 0.0f;
    // A folder whose files a file:// `url` may name besides the streaming-assets folder (set by code for content
    // shipped as files; empty: none).
    std::string fileRoot;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    VideoRenderMode renderMode = VideoRenderMode::APIOnly;
    // The camera modes' camera; the main camera when unset.
    Ref<Camera> targetCamera;
    float targetCameraAlpha = 1.0f;
    // MaterialOverride: the renderer whose own first material gets the picture as the named texture.
    Ref<Renderer> targetMaterialRenderer;
    std::string targetMaterialProperty = "_MainTex";

    void Prepare();
    // Prepares first when needed; from the end of a finished clip it starts over.
    void Play();
    // Holds the picture where it is (preparing first when needed).
    void Pause();
    // Back to the start, the source closed and the picture released.
    void Stop();

    bool IsPlaying() const { return playing_; }
    bool IsPrepared() const { return prepared_; }
    bool IsPaused() const { return prepared_ && !playing_; }
    // Seconds: the open source's, else the clip's; 0 when neither is known.
    double Length() const;
    double Time() const { return time_; }
    // Moves the playback position (clamped to the clip); nothing before the source is open.
    void SetTime(double seconds);
    // The frame at the playback position, -1 before the source is open.
    int64_t Frame() const;
    uint64_t FrameCount() const;
    double FrameRate() const { return info_.frameRate; }
    int Width() const { return info_.width; }
    int Height() const { return info_.height; }
    // The current picture: null before the first one is shown and after Stop.
    Texture2D* Texture() const { return texture_.get(); }

    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;
    void SetDirectAudioMute(int track, bool muted);
    bool GetDirectAudioMute(int track) const;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*, int64_t> frameReady;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    struct AudioTrack {
        bool enabled = true;
        bool muted = false;
    };

    // Logs the failure and drops the source; `later`: raise errorReceived in the next frame step.
    void Fail(const std::string& message, bool later);
    // The source opened: checks what it holds and raises prepareCompleted. False when it failed or the player
    // went away; `failLater` as for Fail.
    bool Opened(bool failLater);
    void BeginPlaying();
    std::string Describe() const;
    void CloseSource();
    void ShowInTarget();

    std::unique_ptr<VideoDecoder> decoder_;
    VideoInfo info_;
    std::unique_ptr<Texture2D> texture_;
    std::map<int, AudioTrack> audioTracks_;
    std::string pendingError_;
    bool hasPendingError_ = false;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    double time_ = 0.0;
    int64_t reportedFrame_ = -1;
    // Real time spent since Prepare without a picture, and whether one has been shown since.
    double loadWaited_ = 0.0;
    bool pictureShown_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
