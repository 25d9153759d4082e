#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;
class AudioFilterChain;
class AudioStream;

// A source's sound on its way through its filter chain: the audio thread (one per playing filtered voice) reads
// the clip from a position, a piece at a time, as floats, runs the chain over each piece and keeps a few pieces
// ready; the voice takes them for the device in order. A change of readers is heard once what was filtered
// before it has played: the device's queue and the pieces ready, about half a second at 22050 Hz. A looping clip goes
// round; at the end of any other the feed runs dry.
class AudioFilterFeed {
public:
    static constexpr int PIECE_FRAMES = 2048;
    static constexpr size_t READY_PIECES = 2;

    // Null when the clip has no sound to feed.
    static std::unique_ptr<AudioFilterFeed> Start(const AudioClip& clip, float seconds, bool loop,
                                                  std::shared_ptr<AudioFilterChain> chain);
    ~AudioFilterFeed();

    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    void SetLoop(bool loop);
    // The next piece, waiting up to `wait` for the audio thread to have it; false when none came (the end, or
    // the thread fell behind).
    bool Take(std::vector<int16_t>& piece, std::chrono::milliseconds wait);
    // The clip's end was reached and every piece taken.
    bool Ended() const;

private:
    AudioFilterFeed() = default;
    void Run();
    // The next frames of the clip as 16-bit samples; 0 at the end.
    int Read(int16_t* out, int frames);

    std::shared_ptr<AudioFilterChain> chain_;
    std::shared_ptr<const std::vector<int16_t>> samples_;  // a clip held whole
    std::unique_ptr<AudioStream> stream_;                  // a streamed clip
    int64_t position_ = 0;                                 // frames read of a clip held whole
    int channels_ = 1;
    int frequency_ = 22050;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<int16_t>> ready_;
    bool loop_ = false;
    bool ended_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
