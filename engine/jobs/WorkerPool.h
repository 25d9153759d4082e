#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// Work that would hold a frame up (decoding a downloaded picture) done on a few threads of the runtime's own.
// Each job's work runs on a worker; its completion runs on the main thread, from the frame loop, in the order the
// works ended. Works must not touch engine objects: they get their input by value and hand their result to the
// completion. When the runtime goes, works under way are finished and their completions dropped.
class WorkerPool : public EngineSystem {
public:
    // The runtime's pool, made (and added to the runtime) on first use.
    static WorkerPool& Get();

    explicit WorkerPool(int workers = 0);  // 0: one less than the processors, 1 to 4
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> work, std::function<void()> completion);
    // Jobs whose completion has not run yet.
    size_t Pending() const;
    // Runs the completions of the works that have ended. The frame loop calls it.
    void Deliver();
    // Waits up to `seconds` for a work to end whose completion has not run yet (tests and benchmarks pace their
    // frames with it, so they sleep instead of spinning while pictures are decoded).
    void Wait(double seconds);
    // Waits up to `seconds` until every work posted so far has ended (its completion then runs at the next Deliver).
    // Headless runs call it between frames, so work on the pool ends at the same frame however busy the machine is.
    void Settle(double seconds);

    unsigned Stages() const override { return StageBit(EngineStage::Frame); }
    void FrameUpdate(float) override { Deliver(); }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> completion;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<Job> queued_;
    std::vector<std::function<void()>> done_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
