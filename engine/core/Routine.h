#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
struct RoutineState;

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
        template <class A>
        A&& await_transform(A&& awaitable) noexcept {
            return static_cast<A&&>(awaitable);
        }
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
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of scaled game time; never ends while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of real time, regardless of the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// The next physics step.
struct WaitForFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// After this frame's drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Until the condition holds; tested once a frame after the frame calls.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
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
