/*
 * Runs a clip through a filter chain on a thread of its own, ahead of playback. Start opens the
 * clip at a position and launches Run, which reads a piece, converts it to floats, filters it,
 * converts it back and queues it for Take. The mutex guards the queue and the loop, ended and stop
 * flags; the read position and the stream belong to the thread once it runs. Destroying the feed
 * stops and joins that thread.
 */
#include "engine/audio/AudioFilterFeed.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/audio/AudioStream.h"

namespace engine {

std::unique_ptr<AudioFilterFeed> AudioFilterFeed::Start(const AudioClip& clip, float seconds, bool loop,
                                                        std::shared_ptr<AudioFilterChain> chain) {
    if (!clip.HasSound() || clip.channels < 1 || clip.frequency <= 0) return nullptr;
    std::unique_ptr<AudioFilterFeed> feed(new AudioFilterFeed());
    feed->chain_ = std::move(chain);
    feed->channels_ = clip.channels;
    feed->frequency_ = clip.frequency;
    feed->loop_ = loop;
    // Seconds become frames: 1.5 s at 22050 Hz starts at frame 33075. A negative or non-number
    // position starts at 0, because std::max keeps its first argument when the comparison is
    // false.
    const int64_t start = static_cast<int64_t>(std::max(0.0f, seconds) * static_cast<float>(clip.frequency));
    if (clip.IsStreamed()) {
        std::string error;
        feed->stream_ = AudioStream::Open(clip.EncodedBytes(), error);
        if (!feed->stream_ || !feed->stream_->Seek(start)) return nullptr;
        feed->channels_ = feed->stream_->Channels();
        feed->frequency_ = feed->stream_->Frequency();
    } else {
        // The clip may go while its sound plays on: the feed keeps its own copy.
        feed->samples_ = std::make_shared<const std::vector<int16_t>>(clip.Samples());
        if (feed->samples_->empty()) return nullptr;
        const int64_t frames = static_cast<int64_t>(feed->samples_->size()) / feed->channels_;
        // A start past the end is held at the end, so the first Read gives 0: a looping clip then
        // wraps to frame 0 and any other ends.
        feed->position_ = std::min(start, frames);
    }
    // The thread starts last because Run reads the fields set above without a lock. The raw
    // pointer stays valid since the destructor joins the thread.
    feed->thread_ = std::thread([f = feed.get()] { f->Run(); });
    return feed;
}

AudioFilterFeed::~AudioFilterFeed() {
    {
        // Setting the flag under the lock keeps Run from missing the wake-up between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AudioFilterFeed::SetLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

bool AudioFilterFeed::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_ && ready_.empty();
}

int AudioFilterFeed::Read(int16_t* out, int frames) {
    // A negative result from the stream counts as 0, so Run treats a read error like the end of
    // the clip.
    if (stream_) return std::max(0, stream_->Read(out, frames));
    const int64_t total = static_cast<int64_t>(samples_->size()) / channels_;
    const int n = static_cast<int>(std::min<int64_t>(frames, total - position_));
    if (n <= 0) return 0;
    std::copy_n(samples_->data() + position_ * channels_, static_cast<size_t>(n) * static_cast<size_t>(channels_), out);
    position_ += n;
    return n;
}

bool AudioFilterFeed::Take(std::vector<int16_t>& piece, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return !ready_.empty() || ended_; });
    if (ready_.empty()) return false;
    piece = std::move(ready_.front());
    ready_.pop_front();
    // Wakes Run, which sleeps while the queue is full.
    changed_.notify_all();
    return true;
}

// The audio thread: keeps READY_PIECES pieces filtered ahead of the device.
void AudioFilterFeed::Run() {
    std::vector<int16_t> pcm(static_cast<size_t>(PIECE_FRAMES * channels_));
    std::vector<float> data(pcm.size());
    for (;;) {
        bool loop = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stop_ || ready_.size() < READY_PIECES; });
            if (stop_) return;
            loop = loop_;
        }
        int filled = 0;
        bool wrapped = false;
        // With 500 frames left in a long looping clip, this reads 500, gets 0, wraps, then reads
        // 1548 to make 2048. A clip shorter than a piece can leave the piece short, since it wraps
        // once at most.
        while (filled < PIECE_FRAMES) {
            const int got = Read(pcm.data() + static_cast<size_t>(filled * channels_), PIECE_FRAMES - filled);
            if (got > 0) {
                filled += got;
                continue;
            }
            // The end: round again when looping (once per piece, so a clip with nothing in it cannot spin).
            if (!loop || wrapped) break;
            wrapped = true;
            if (stream_) {
                if (!stream_->Seek(0)) break;
            } else {
                position_ = 0;
            }
        }
        if (filled == 0) {
            std::lock_guard lock(mutex_);
            ended_ = true;
            changed_.notify_all();
            return;
        }
        const int length = filled * channels_;
        for (int i = 0; i < length; ++i) data[static_cast<size_t>(i)] = pcm[static_cast<size_t>(i)] / 32768.0f;
        // The feed's own lock is not held here, so a slow reader does not block Take from handing
        // over pieces that are ready.
        chain_->Process(data.data(), length, channels_);
        std::vector<int16_t> piece(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) {
            // The upper limit is 32767/32768 because 1.0 would scale to 32768, one more than a
            // 16-bit sample holds.
            const float v = data[static_cast<size_t>(i)];
            // A reader may write anything: what is not a number is silence, the rest is clipped to full scale.
            piece[static_cast<size_t>(i)] =
                std::isfinite(v)
                    ? static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f))
                    : int16_t{0};
        }
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(piece));
        changed_.notify_all();
    }
}

}  // namespace engine
