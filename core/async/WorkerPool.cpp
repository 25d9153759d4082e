/*
 * Runs queued work on background threads. QueueWorkItem puts a function into one queue, and the
 * workers, each looping in Run, take items from the front. The mutex guards the queue, the thread
 * list and the stop flag, while items run outside it.
 */
#include "core/async/WorkerPool.h"

namespace CorvaneCore::Async {

WorkerPool& WorkerPool::Shared() {
    // Starts with no threads, so items queued here wait until SetMinThreads adds some.
    static WorkerPool pool(0);
    return pool;
}

WorkerPool::WorkerPool(int threads) { SetMinThreads(threads); }

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, because a worker needs it to drain the queue and leave Run.
    for (auto& t : threads_) t.join();
}

void WorkerPool::SetMinThreads(int threads) {
    std::lock_guard<std::mutex> lock(mutex_);
    while (static_cast<int>(threads_.size()) < threads) threads_.emplace_back([this] { Run(); });
}

int WorkerPool::ThreadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(threads_.size());
}

void WorkerPool::QueueWorkItem(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate also covers items queued before this worker began waiting.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();  // callers wrap their work; nothing may escape here
    }
}

}  // namespace CorvaneCore::Async
