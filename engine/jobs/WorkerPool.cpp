/*
 * Moves jobs from a queue through worker threads to a list of completions that Deliver runs on its
 * caller's thread. One mutex guards the queue, the finished list, the count and the stop flag, and
 * is released while works and completions run. pending_ covers a job from Post until Deliver takes
 * its completion, so it equals done_.size() once nothing is queued or running.
 */
#include "engine/jobs/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

WorkerPool& WorkerPool::Get() {
    if (auto* existing = Runtime::Get().GetSystem<WorkerPool>()) return *existing;
    return *Runtime::Get().AddSystem(std::make_unique<WorkerPool>());
}

WorkerPool::WorkerPool(int workers) {
    // With 8 processors, 7 is limited to 4 workers; an unknown count reads as 0, becomes -1 and is
    // raised to 1.
    if (workers <= 0) workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker about to sleep can't miss it. Running works finish
        // before join returns.
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::Post(std::function<void()> work, std::function<void()> completion) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({std::move(work), std::move(completion)});
        ++pending_;
    }
    wake_.notify_one();
}

size_t WorkerPool::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void WorkerPool::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        if (job.work) job.work();
        {
            std::lock_guard lock(mutex_);
            done_.push_back(std::move(job.completion));
        }
        ended_.notify_all();
    }
}

void WorkerPool::Wait(double seconds) {
    if (!(seconds > 0.0)) return;
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !done_.empty() || pending_ == 0; });
}

void WorkerPool::Settle(double seconds) {
    if (!(seconds > 0.0)) return;
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return done_.size() == pending_; });
}

void WorkerPool::Deliver() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so completions run unlocked and may call Post.
        ready.swap(done_);
        pending_ -= ready.size();
    }
    for (auto& completion : ready)
        if (completion) completion();
}

}  // namespace engine
