#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace CorvaneCore::Async {

// A wait handle that stays signalled once set, until reset. Safe from any thread.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool signalled = false) : signalled_(signalled) {}

    void Set() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            signalled_ = true;
        }
        changed_.notify_all();
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = false;
    }
    bool IsSet() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return signalled_;
    }
    // Blocks until signalled. Never call it on the main thread for work the main thread itself must run.
    void WaitOne() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return signalled_; });
    }
    // True when signalled within the time.
    bool WaitOne(int millisecondsTimeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout), [this] { return signalled_; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
};

}  // namespace CorvaneCore::Async
