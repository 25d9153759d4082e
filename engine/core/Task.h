#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Tasks: coroutines that start at once, and continue inline on the main thread when what they wait for completes.
// A task bound to an owner (co_await BindOwner(this)) never continues once the owner was destroyed.

struct TaskFrameToken {};

// Frames still suspended; the runtime destroys them when it shuts down, so nothing leaks or resumes late.
class TaskFrames {
public:
    static void Register(TaskFrameToken* token, std::coroutine_handle<> frame);
    static void Unregister(TaskFrameToken* token);
    // Ties a frame to its owner: once the owner is destroyed, CancelOrphans calls `cancel` (which ends the frame
    // and completes its task as canceled).
    static void Bind(TaskFrameToken* token, std::shared_ptr<ObjectControl> owner, std::function<void()> cancel);
    // Cancels every frame whose owner was destroyed; the runtime calls it after each frame's destroys.
    static void CancelOrphans();
    static void DestroyAll();
    static size_t Count();
};

class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

namespace detail {

template <class T>
struct TaskState {
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, char, T>> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    void RunContinuations() {
        auto list = std::move(continuations);
        continuations.clear();
        for (auto& c : list) c();
    }
};

struct TaskPromiseBase {
    std::shared_ptr<TaskFrameToken> token = std::make_shared<TaskFrameToken>();
    std::shared_ptr<ObjectControl> owner;
    bool hasOwner = false;
};

inline bool OwnerGone(const TaskPromiseBase& promise) {
    return promise.hasOwner && (!promise.owner || !promise.owner->object);
}

// Ends a suspended task frame whose owner is gone: the frame is freed without running further, and its task
// completes as canceled, so whatever awaits it goes on instead of hanging.
template <class P>
void CancelFrame(std::coroutine_handle<P> frame) {
    auto state = frame.promise().state;
    TaskFrames::Unregister(frame.promise().token.get());
    frame.destroy();
    if (state->done) return;
    state->error = std::make_exception_ptr(TaskCanceledError());
    state->done = true;
    state->RunContinuations();
}

// Resumes a waiting task frame unless it is gone or its owner was destroyed (then it is canceled). Only tasks
// wait this way: a routine waits for a task through the frame loop.
template <class P>
std::function<void()> MakeResumer(std::coroutine_handle<P> waiting) {
    static_assert(std::is_base_of_v<TaskPromiseBase, P>, "Only a task can await a task directly");
    std::weak_ptr<TaskFrameToken> alive = waiting.promise().token;
    return [waiting, alive] {
        if (alive.expired()) return;
        if (OwnerGone(waiting.promise())) {
            CancelFrame(waiting);
            return;
        }
        waiting.resume();
    };
}

}  // namespace detail

template <class T = void>
class Task {
public:
    using ValueType = T;
    using State = detail::TaskState<T>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) const noexcept {
            auto state = self.promise().state;
            TaskFrames::Unregister(self.promise().token.get());
            self.destroy();
            state->done = true;
            state->RunContinuations();
        }
        void await_resume() const noexcept {}
    };

    struct PromiseCommon : detail::TaskPromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        Task get_return_object() {
            TaskFrames::Register(token.get(), std::coroutine_handle<typename Task::promise_type>::from_promise(
                                                  static_cast<typename Task::promise_type&>(*this)));
            return Task(state);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { state->error = std::current_exception(); }
    };
    struct PromiseVoid : PromiseCommon {
        void return_void() { this->state->value.emplace(); }
    };
    struct PromiseValue : PromiseCommon {
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, PromiseVoid, PromiseValue>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsCompleted() && state_->error; }
    bool IsCanceled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(state_->error);
        } catch (const TaskCanceledError&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }
    std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }

    // The result of a completed task; rethrows its failure.
    decltype(auto) Result() const {
        if (!IsCompleted()) throw std::logic_error("The task has not completed.");
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }

    // Runs the callback when the task completes (at once when it already has).
    void ContinueWith(std::function<void()> callback) const {
        if (!state_) return;
        if (state_->done) callback();
        else state_->continuations.push_back(std::move(callback));
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> waiting) const {
            state->continuations.push_back(detail::MakeResumer(waiting));
        }
        decltype(auto) await_resume() const {
            if (!state) throw std::logic_error("Awaited an empty task.");
            if (state->error) std::rethrow_exception(state->error);
            // A copy: several tasks may await the same one.
            if constexpr (!std::is_void_v<T>) return T(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    static Task FromResult() requires std::is_void_v<T> {
        auto s = std::make_shared<State>();
        s->value.emplace();
        s->done = true;
        return Task(s);
    }
    template <class U>
    static Task FromResult(U&& value) requires(!std::is_void_v<T>) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::forward<U>(value));
        s->done = true;
        return Task(s);
    }
    static Task FromException(std::exception_ptr error) {
        auto s = std::make_shared<State>();
        s->error = error;
        s->done = true;
        return Task(s);
    }

private:
    // Routines await a task's state; the engine and its tests reach it through RuntimeAccess::TaskState.
    template <class>
    friend struct TaskWait;
    friend class RuntimeAccess;
    std::shared_ptr<State> state_;
};

// Completes its task once; later attempts report false.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }

    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->done) return false;
        state_->value.emplace();
        Finish();
        return true;
    }
    template <class U>
    bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(value));
        Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = error;
        Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceledError())); }
    bool IsCompleted() const { return state_->done; }

private:
    void Finish() {
        auto keep = state_;
        keep->done = true;
        keep->RunContinuations();
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

// Binds the calling task to an owner: once the owner is destroyed the task never continues; it completes as
// canceled (by the end of the frame the owner goes in, or when what it waits for completes, whichever is first).
struct BindOwner {
    explicit BindOwner(Object* owner) : owner(owner) {}
    Object* owner;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> self) const {
        static_assert(std::is_base_of_v<detail::TaskPromiseBase, P>, "BindOwner is for tasks");
        auto& promise = self.promise();
        promise.hasOwner = true;
        promise.owner = owner ? owner->Control() : nullptr;
        TaskFrames::Bind(promise.token.get(), promise.owner, [self] { detail::CancelFrame(self); });
        return false;  // carry on at once
    }
    void await_resume() const noexcept {}
};

// Completes when every task has completed; fails with the first failure.
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(co_await t);
    co_return results;
}

// Completes when any of the tasks completes.
Task<void> WhenAny(std::vector<Task<void>> tasks);

}  // namespace engine
