#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/async/ManualResetEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::LegacyManagers {

// Moves work between threads: actions run as work items of the thread pool, and actions from any thread are handed
// back to the main thread, to run at the next frame update, physics step or after-frame step. Each main-thread
// queue is drained within UPDATE_DURATION seconds of real time per drain (at least one task per drain).
//
// The engine object ("ThreadManager") is made only on the main thread; workers touch nothing but the queues, which
// take their lock only to append or to take a batch, never while a task runs. Never wait on a handle on the main
// thread for a task the main thread itself has to run.
class ThreadManager final : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    using Handle = std::shared_ptr<Async::ManualResetEvent>;

    static constexpr float UPDATE_DURATION = 0.0125f;
    static constexpr float FIXED_UPDATE_DURATION = 0.0125f;
    static constexpr float LATE_UPDATE_DURATION = 0.0125f;

    // One queued hand-over: the action, an optional callback and an optional handle signalled between them.
    struct Task {
        Action task;
        Action callback;
        Handle resetEvent;

        // Runs the action, signals the handle, runs the callback. A failing action or callback is logged with
        // this task's text and the rest still happens.
        void PerformTask() const;
        // "Task: {0} Callback: {1} Handle: {2}" ("Action" or "Null" for the two callables, True or False).
        std::string ToString() const;
    };

    bool printDebug = false;

    // Main thread: the manager, found (the first active one) or made as the object "ThreadManager". From a
    // worker always null (engine objects belong to the main thread); with no manager yet it also logs an error
    // through the main thread and makes nothing.
    static ThreadManager* Instance();
    static bool HasInstance();
    static int ProcessorCount();
    // Compares with the main thread's id, which is fixed when the program starts; reads no engine object.
    static bool IsMainThread();
    // True only on the main thread while a physics step runs.
    static bool IsFixedUpdate();

    static void ExecuteInWorkThread(Action action);
    static void ExecuteInMainThread(Action action, Action callback = nullptr);
    static Handle ExecuteInMainThreadHandle(Action action, Action callback = nullptr);
    static void ExecuteInMainThreadFixedUpdate(Action action, Action callback = nullptr);
    static Handle ExecuteInMainThreadFixedUpdateHandle(Action action, Action callback = nullptr);
    static void ExecuteInMainThreadLateUpdate(Action action, Action callback = nullptr);
    static Handle ExecuteInMainThreadLateUpdateHandle(Action action, Action callback = nullptr);
    // The thread list is never filled (work goes to the pool); kept for callers of the library's interface.
    static void PruneThreads() {}

    // Tasks waiting in each queue (any thread).
    static int PendingUpdateTasks();
    static int PendingFixedUpdateTasks();
    static int PendingLateUpdateTasks();

    // The real-time source of the drain budget, in seconds; null restores the monotonic clock (tests).
    static void SetBudgetClock(std::function<double()> clock);
    // Drops every queued task and forgets the manager (a new runtime, tests).
    static void ResetForNewRuntime();

    void Initialize();
    void ProcessUpdateTasks(double endTime);
    void ProcessFixedUpdateTasks(double endTime);
    void ProcessLateUpdateTasks(double endTime);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void EnsureExistence();
    static double Now();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::LegacyManagers
