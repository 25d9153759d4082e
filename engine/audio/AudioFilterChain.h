#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Component;

// A component that works on the sound of the audio source on its object: the audio thread hands it each piece of
// the source's sound before the device plays it, as floats (-1..1) with the channels interleaved, to change in
// place. It runs on the audio thread, not the main thread: it must not touch scene objects.
class IAudioFilterReader {
public:
    virtual ~IAudioFilterReader() = default;
    virtual void OnAudioFilterRead(float* data, int length, int channels) = 0;
};

// The filter readers on one source's chain. The main thread sets and edits the list while the audio thread runs
// it: both hold the chain's lock, so a reader is never called after it was taken off (a reader being destroyed
// waits for a call in progress to end).
class AudioFilterChain {
public:
    struct Reader {
        Component* component = nullptr;
        IAudioFilterReader* reader = nullptr;
        bool operator==(const Reader&) const = default;
    };

    // Main thread: the readers in the order they run; true when the list changed.
    bool Set(std::vector<Reader> readers);
    // Main thread: takes a component off (it is going away).
    void Remove(const Component* component);
    bool HasReaders() const;
    // Audio thread: runs every reader over the samples in order.
    void Process(float* data, int length, int channels);

    // Watches the chain for the runtime: a reader being destroyed is taken off it before it is freed (engine
    // internals).
    static void Track(const std::shared_ptr<AudioFilterChain>& chain);

private:
    mutable std::mutex mutex_;
    std::vector<Reader> readers_;
};

}  // namespace engine
