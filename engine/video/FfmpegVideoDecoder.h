#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class AudioClip;
class AudioVoice;

// The video backend over FFmpeg's libraries: decodes a clip's file (held in memory by the VideoClip) or a file
// under the streaming-assets folder, shows the picture at the player's clock and plays the sound track through the
// runtime's audio voices. Other local addresses are refused as the built-in decoder refuses them.
//
// An http or https address streams: FFmpeg fetches it once on a thread of its own with only the http, https, tcp and
// tls protocols and the mp4/mov, matroska/webm, avi and mpeg-ts containers allowed (no playlists, no local files),
// a read that stalls for 15 s ends it, and its pictures reach the player through a short queue (pictures of at most
// 3840 x 2160). Its sound track is read from the same fetched bytes by a reader of its own and decoded whole, as a
// file's is; the sound joins the picture where the picture is once it is in. Until its first picture has arrived,
// HasPicture() is false.
//
// A file's sound track is decoded in full when the source opens (our clips are short), so it plays and restarts at
// any position without a decoding thread. Pictures are decoded on demand on the main thread: the frame whose time is
// the last at or before the clock is shown, seeking back (a loop, a rewind) or over long jumps.
class FfmpegVideoDecoder : public VideoDecoder {
public:
    FfmpegVideoDecoder();
    ~FfmpegVideoDecoder() override;

    VideoOpenState Open(const VideoSourceRequest& request, VideoInfo& info, std::string& error) override;
    VideoOpenState Poll(VideoInfo& info, std::string& error) override;
    bool ShowFrame(double seconds, Texture2D& picture, std::string& error) override;
    bool HasPicture() const override { return !network_ || hasPicture_; }
    void SetPlaying(bool playing) override;
    void SetAudioTrack(int track, bool enabled, bool muted) override;
    void Close() override;

    // The sound track decoded at open, null when the source has none (tests).
    const AudioClip* SoundTrack() const { return soundTrack_.get(); }
    // Pictures handed to the player's texture since the source opened (tests and benchmarks).
    int PicturesShown() const { return picturesShown_; }

    // Reads a media file's length, frame rate and picture size; false (with the reason) when it holds no video
    // stream FFmpeg can decode. Used by the resource loader for clips, which keeps the opened container (`opened`)
    // for the clip's first player: opening a container reads and decodes its first packets.
    static bool Probe(std::shared_ptr<const std::vector<uint8_t>> bytes, VideoInfo& info, std::string& error,
                      std::unique_ptr<VideoClip::OpenedSource>* opened = nullptr);
    // Decodes every picture of a media file: false (with the reason) when one does not decode or they stop short
    // of the length the file states, as a file cut off does. Probe reads only the file's head; the asset check
    // runs this on every clip.
    static bool Verify(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error);

    // Whether FFmpeg's libraries can be opened (FfmpegLibraries), opening them if they are not yet; `error` says
    // why not. Without them every Open, Probe and Verify fails with that reason.
    static bool Available(std::string* error = nullptr);

    // Installs this decoder as the current runtime's video backend.
    static void Install();

    struct Source;         // the open container and decoders
    struct NetworkStream;  // a stream read and decoded on its own thread

private:
    void StartSound(double seconds);
    bool ShowNetworkFrame(double seconds, Texture2D& picture, std::string& error);

    std::unique_ptr<Source> source_;
    std::unique_ptr<NetworkStream> network_;
    bool hasPicture_ = false;
    bool soundTaken_ = false;  // a stream's sound track came from its thread
    std::unique_ptr<AudioClip> soundTrack_;
    std::unique_ptr<AudioVoice> voice_;
    bool playing_ = false;
    bool trackEnabled_ = true;
    bool trackMuted_ = false;
    double lastSeconds_ = 0.0;
    int picturesShown_ = 0;
};

}  // namespace engine
