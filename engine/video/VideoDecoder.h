#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture2D;
class VideoClip;

// What an opened video source holds.
struct VideoInfo {
    double length = 0.0;  // seconds
    double frameRate = 0.0;
    int width = 0;
    int height = 0;
};

// What a player asks a decoder to open: a clip asset, or an address when `clip` is null. `fileRoot`: a folder
// whose files a file:// address may name besides the streaming-assets folder (empty: none).
struct VideoSourceRequest {
    const VideoClip* clip = nullptr;
    std::string url;
    std::string fileRoot;
};

enum class VideoOpenState { Ready = 0, Pending = 1, Failed = 2 };

// The decoding side of one video player. The player keeps the clock and calls the decoder on the main thread; a
// decoder that works on its own thread hands its results over in Poll and ShowFrame.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    // Starts opening the source. Ready: `info` is filled and the first picture can be shown; Pending: the player
    // calls Poll every frame until it is not; Failed: `error` says why.
    virtual VideoOpenState Open(const VideoSourceRequest& request, VideoInfo& info, std::string& error) = 0;
    virtual VideoOpenState Poll(VideoInfo& /*info*/, std::string& /*error*/) { return VideoOpenState::Failed; }
    // Makes the picture at `seconds` the current one: `picture` takes the source's size and its pixels (bottom
    // row first, marked for upload; a decoder may leave them to be made on their first use, see
    // Texture2D::SetPixelsLater); a decoder without pictures leaves it as it is. False with `error` when the
    // stream broke.
    virtual bool ShowFrame(double /*seconds*/, Texture2D& /*picture*/, std::string& /*error*/) { return true; }
    // False while a decoder that streams has not shown its first picture yet; a player that waits for the first
    // frame holds its clock and reports no frame until then.
    virtual bool HasPicture() const { return true; }
    // Playback started or stopped; a decoder with sound starts or stops its output here.
    virtual void SetPlaying(bool /*playing*/) {}
    // Sound settings for a decoder with sound: a track off is not decoded, a muted one is decoded silently.
    virtual void SetAudioTrack(int /*track*/, bool /*enabled*/, bool /*muted*/) {}
    // The source is no longer needed.
    virtual void Close() {}

    // Which decoder new players of the current runtime get (kept in its Backends as a VideoDecoderFactory); an
    // empty factory restores the built-in one (no picture, no sound).
    static void SetFactory(std::function<std::unique_ptr<VideoDecoder>()> factory);
    static std::unique_ptr<VideoDecoder> Create();
};

// The video backend's maker of decoders, one per runtime (Runtime::Backends()).
struct VideoDecoderFactory {
    std::function<std::unique_ptr<VideoDecoder>()> create;
};

}  // namespace engine
