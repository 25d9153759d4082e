#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace CorvaneCore::Async {

// A fixed set of worker threads taking work items from one queue. The shared pool lives until the program ends,
// when its workers finish the queued items and are joined.
class WorkerPool {
public:
    static WorkerPool& Shared();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Grows the pool to at least this many workers.
    void SetMinThreads(int threads);
    int ThreadCount() const;
    void QueueWorkItem(std::function<void()> work);

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace CorvaneCore::Async
