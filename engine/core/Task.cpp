#include "engine/core/Task.h"

#include <unordered_map>
#include <vector>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct FrameEntry {
    std::coroutine_handle<> frame;
    std::shared_ptr<ObjectControl> owner;  // set once bound
    bool bound = false;
    std::function<void()> cancel;
};
std::unordered_map<TaskFrameToken*, FrameEntry>& Frames() {
    static std::unordered_map<TaskFrameToken*, FrameEntry> frames;
    // Frames left from before a runtime (made with none) go when it starts, as those of a runtime go with it.
    [[maybe_unused]] static const bool reset = ProcessState::Register(&TaskFrames::DestroyAll);
    return frames;
}
}  // namespace

void TaskFrames::Register(TaskFrameToken* token, std::coroutine_handle<> frame) { Frames()[token].frame = frame; }

void TaskFrames::Unregister(TaskFrameToken* token) { Frames().erase(token); }

void TaskFrames::Bind(TaskFrameToken* token, std::shared_ptr<ObjectControl> owner, std::function<void()> cancel) {
    auto it = Frames().find(token);
    if (it == Frames().end()) return;
    it->second.owner = std::move(owner);
    it->second.bound = true;
    it->second.cancel = std::move(cancel);
}

void TaskFrames::CancelOrphans() {
    std::vector<TaskFrameToken*> orphans;
    for (auto& [token, entry] : Frames())
        if (entry.bound && (!entry.owner || !entry.owner->object)) orphans.push_back(token);
    // A cancellation runs continuations, which may end or start other frames: look each one up again.
    for (TaskFrameToken* token : orphans) {
        auto it = Frames().find(token);
        if (it == Frames().end()) continue;
        auto cancel = std::move(it->second.cancel);
        cancel();
    }
}

void TaskFrames::DestroyAll() {
    // Destroying one frame can end others (their tasks' states go), so take them one at a time.
    while (!Frames().empty()) {
        auto it = Frames().begin();
        auto frame = it->second.frame;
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
