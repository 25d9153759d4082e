#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Behaviour;
struct RoutineState;
template <class T>
struct TaskWait;
struct OperationWait;

// The engine's own waits say so with this member type; a routine accepts nothing else but other routines, tasks
// and asynchronous operations. Any other awaitable would resume the routine from outside the scheduler, after its
// owner may be gone.
template <class A>
concept EngineWait = requires {
    typename A::IsEngineWait;
};

namespace detail {
template <class A>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};
template <class A>
struct IsOperationPointer : std::false_type {};
template <class T>
struct IsOperationPointer<std::shared_ptr<T>> : std::is_base_of<AsyncOperation, T> {};
}  // namespace detail

template <class A>
concept RoutineAwaitable = EngineWait<A> || detail::IsTask<A>::value || detail::IsOperationPointer<A>::value ||
    std::is_base_of_v<AsyncOperation, A>;

enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Until, Routine };

// The return type of a routine: a coroutine started on a behaviour, resumed by the frame loop after each wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0;
        int frame = 0;
        std::function<bool()> condition;
        std::shared_ptr<RoutineState> awaited;
        RoutineState* self = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // `co_await OtherRoutine()` starts it on the same behaviour and waits until it ends.
        struct NestedAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            void await_suspend(std::coroutine_handle<promise_type> parent);
            void await_resume() const noexcept {}
        };
        NestedAwaiter await_transform(Routine&& nested);
        // The engine's waits as they are; a task or an asynchronous operation becomes a wait the scheduler tests
        // once a frame, so the routine only ever resumes from the frame loop, on a live owner.
        template <class A>
        requires RoutineAwaitable<std::remove_cvref_t<A>>
        decltype(auto) await_transform(A&& awaitable) {
            using D = std::remove_cvref_t<A>;
            if constexpr (EngineWait<D>) {
                return static_cast<A&&>(awaitable);
            } else if constexpr (detail::IsTask<D>::value) {
                return TaskWait<typename D::ValueType>::Of(awaitable);
            } else if constexpr (detail::IsOperationPointer<D>::value) {
                return OperationWait{awaitable};
            } else {
                return OperationWait{awaitable.shared_from_this()};
            }
        }
        // Anything else does not compile: a foreign awaitable would resume the routine from outside the frame
        // loop, possibly after its owner and the routine's frame are gone.
        template <class A>
        requires(!RoutineAwaitable<std::remove_cvref_t<A>>) void await_transform(A&& awaitable) = delete;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// A started routine. Empty once it has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return state_; }

    // Waiting on a started routine from another routine.
    using IsEngineWait = void;
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits.
struct WaitForNextFrame {
    using IsEngineWait = void;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of scaled game time; never ends while the time scale is 0.
struct WaitForSeconds {
    using IsEngineWait = void;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of real time, regardless of the time scale.
struct WaitForSecondsRealtime {
    using IsEngineWait = void;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// The next physics step.
struct WaitForFixedStep {
    using IsEngineWait = void;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// After this frame's drawing.
struct WaitForEndOfFrame {
    using IsEngineWait = void;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Until the condition holds; tested once a frame after the frame calls.
struct WaitUntil {
    using IsEngineWait = void;
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    using IsEngineWait = void;
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// `co_await task` inside a routine: resumes once the task has completed (tested once a frame, after the frame
// calls), then gives its result or throws its failure.
template <class T>
struct TaskWait {
    std::shared_ptr<detail::TaskState<T>> state;
    static TaskWait Of(const Task<T>& task) { return TaskWait{task.state_}; }
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait::Until;
        h.promise().condition = [s = state] { return s->done; };
    }
    decltype(auto) await_resume() const {
        if (!state) throw std::logic_error("Awaited an empty task.");
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return T(*state->value);
    }
};

// `co_await operation` inside a routine: resumes once the operation is done.
struct OperationWait {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs routines; owned by the runtime.
struct RoutineState {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* owner);
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    void Clear();
    size_t Count() const { return routines_.size(); }

private:
    void ResumeWhere(const std::function<bool(const Routine::promise_type&)>& ready);
    void Run(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
