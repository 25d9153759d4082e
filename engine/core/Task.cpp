#include "engine/core/Task.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<TaskFrameToken*, std::coroutine_handle<>>& Frames() {
    static std::unordered_map<TaskFrameToken*, std::coroutine_handle<>> frames;
    return frames;
}
}  // namespace

void TaskFrames::Register(TaskFrameToken* token, std::coroutine_handle<> frame) { Frames()[token] = frame; }

void TaskFrames::Unregister(TaskFrameToken* token) { Frames().erase(token); }

void TaskFrames::DestroyAll() {
    // Destroying one frame can end others (their tasks' states go), so take them one at a time.
    while (!Frames().empty()) {
        auto it = Frames().begin();
        auto frame = it->second;
        Frames().erase(it);
        frame.destroy();
    }
}

size_t TaskFrames::Count() { return Frames().size(); }

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<void> WhenAny(std::vector<Task<void>> tasks) {
    TaskCompletionSource<void> any;
    for (auto& t : tasks) t.ContinueWith([any]() mutable { any.TrySetResult(); });
    if (tasks.empty()) any.TrySetResult();
    co_await any.GetTask();
}

}  // namespace engine
