/*
 * Hands actions between the main thread and the worker pool. Actions for the main thread go into
 * one of three locked queues, which the manager's Update, FixedUpdate and LateUpdate drain within
 * a time budget; a caller already in the right place has its update or fixed-update action run at
 * once instead. Worker actions go to the shared pool, and their failures travel back through the
 * update queue to be logged. The queues and flags live outside the engine object, so workers can
 * append without touching it, even before it exists.
 */
#include "core/managers/ThreadManager.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>

#include "core/async/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::LegacyManagers {
namespace {

// Set during static initialisation, which runs on the program's main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();

// The count mirrors tasks.size(): it is written under the lock but read without it, so a drain can
// skip an empty queue and the Pending functions need no lock. Tasks a drain has taken out are not
// in the count until they are put back.
struct TaskQueue {
    std::mutex mutex;
    std::deque<ThreadManager::Task> tasks;
    std::atomic<int> count{0};

    void Append(ThreadManager::Task task) {
        std::lock_guard<std::mutex> lock(mutex);
        tasks.push_back(std::move(task));
        count.store(static_cast<int>(tasks.size()));
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex);
        tasks.clear();
        count.store(0);
    }
};

// Never destroyed: worker items may still append while the program ends.
struct Shared {
    TaskQueue update, fixedUpdate, lateUpdate;
    std::atomic<bool> managerAlive{false};
    std::atomic<int> processorCount{0};
};
// A function-local static is initialised once even when several threads arrive together, so a
// worker may be the first to use the queues.
Shared& S() {
    static Shared* shared = new Shared();
    return *shared;
}

// Workers ask managerAlive instead, as HasInstance does, since this refers to an engine object.
engine::Ref<ThreadManager> g_instance;
std::function<double()> g_budgetClock;

// Runs tasks in order until the time is up (the first always runs). The batch is taken out under the lock and
// run without it, so workers appending meanwhile never wait for task bodies; tasks appended during the drain may
// still run in it, and what is left goes back in front, in order.
void Drain(TaskQueue& queue, double endTime, double (*now)()) {
    // An append that lands just after this read is left for the next drain.
    if (queue.count.load() == 0) return;
    std::deque<ThreadManager::Task> batch;
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        batch.swap(queue.tasks);
        queue.count.store(0);
    }
    bool first = true;
    while (!batch.empty()) {
        // The clock is checked between tasks, so a running task is not cut short. With tasks of 5
        // ms and a budget of 12.5 ms, tasks start at 0, 5 and 10 ms and the drain stops at 15 ms.
        if (!first && now() >= endTime) break;
        first = false;
        ThreadManager::Task task = std::move(batch.front());
        batch.pop_front();
        task.PerformTask();
        // The batch is used up with time to spare: take what was appended meanwhile, including by
        // the tasks just run. Once the time is up, new tasks stay in the queue.
        if (batch.empty() && now() < endTime) {
            std::lock_guard<std::mutex> lock(queue.mutex);
            batch.swap(queue.tasks);
            queue.count.store(0);
        }
    }
    if (!batch.empty()) {
        std::lock_guard<std::mutex> lock(queue.mutex);
        // Newer tasks go behind the leftovers: with C and D left and E appended meanwhile, the
        // queue becomes C, D, E and the count 3.
        for (auto& t : queue.tasks) batch.push_back(std::move(t));
        queue.tasks.swap(batch);
        queue.count.store(static_cast<int>(queue.tasks.size()));
    }
}

// Gives work that ran inline a handle that is already set, so waiting on it returns at once.
ThreadManager::Handle Signalled() {
    auto handle = std::make_shared<Async::ManualResetEvent>(true);
    return handle;
}

void ErrorFromAnyThread(std::string message);

// Queued work runs only in the manager's drains: asked for on the main thread, the manager is made first so that
// the work is not left waiting for something else to make it.
void Defer(TaskQueue& queue, ThreadManager::Task task) {
    if (ThreadManager::IsMainThread()) ThreadManager::Instance();
    // From a worker only the append happens, so the task waits until a manager exists to drain it.
    queue.Append(std::move(task));
}

// On a worker the message is captured by value, because it is logged after this call has returned.
// With no manager yet, the line stays queued until one drains it.
void ErrorFromAnyThread(std::string message) {
    if (ThreadManager::IsMainThread()) {
        engine::Logger::Error(message);
        return;
    }
    // The log belongs to the main thread: hand the line over.
    S().update.Append({[message] { engine::Logger::Error(message); }, nullptr, nullptr});
}

}  // namespace

void ThreadManager::Task::PerformTask() const {
    if (task) {
        try {
            task();
        } catch (const std::exception& e) {
            engine::Logger::Error("[ThreadManager] " + ToString() + " failed: " + e.what());
        } catch (...) {
            engine::Logger::Error("[ThreadManager] " + ToString() + " failed.");
        }
    }
    // Set even when the action failed or was null, so a waiting thread is released either way. The
    // callback comes later, so the waiter may go on before it has run.
    if (resetEvent) resetEvent->Set();
    if (callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Logger::Error("[ThreadManager] the callback of " + ToString() + " failed: " + e.what());
        } catch (...) {
            engine::Logger::Error("[ThreadManager] the callback of " + ToString() + " failed.");
        }
    }
}

std::string ThreadManager::Task::ToString() const {
    return std::string("Task: ") + (task ? "Action" : "Null") + " Callback: " + (callback ? "Action" : "Null") +
           " Handle: " + (resetEvent ? "True" : "False");
}

// The end times and the checks in Drain both come from here, so a replacement clock governs the
// whole budget.
double ThreadManager::Now() {
    if (g_budgetClock) return g_budgetClock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ThreadManager::SetBudgetClock(std::function<double()> clock) { g_budgetClock = std::move(clock); }

bool ThreadManager::IsMainThread() { return std::this_thread::get_id() == g_mainThread; }

// The thread test comes first, so a worker does not reach engine::Time.
bool ThreadManager::IsFixedUpdate() { return IsMainThread() && engine::Time::InFixedTimeStep(); }

bool ThreadManager::HasInstance() {
    if (!IsMainThread()) return S().managerAlive.load();
    return static_cast<bool>(g_instance);
}

int ThreadManager::ProcessorCount() { return S().processorCount.load(); }

void ThreadManager::EnsureExistence() {
    if (HasInstance()) return;
    if (!IsMainThread()) {
        ErrorFromAnyThread("[ThreadManager] No ThreadManager exists yet: it can only be made on the main thread.");
        return;
    }
    ThreadManager* found = engine::FindObjectOfType<ThreadManager>();
    if (!found) {
        engine::GameObject* object = engine::GameObject::Create("ThreadManager");
        found = object->AddComponent<ThreadManager>();
    }
    // Set before Initialize, so that Start later finds itself registered and does not initialise a
    // second time.
    g_instance = found;
    found->Initialize();
}

ThreadManager* ThreadManager::Instance() {
    EnsureExistence();
    if (!IsMainThread()) return nullptr;  // engine objects are for the main thread only
    return g_instance.Get();
}

void ThreadManager::Initialize() {
    // hardware_concurrency may return 0 when the number is unknown; the floor keeps the count at 1
    // or more. Before the first Initialize, ProcessorCount gives 0.
    S().processorCount.store(std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    S().managerAlive.store(true);
    Async::WorkerPool::Shared().SetMinThreads(4);
    Async::WorkerPool::Shared().QueueWorkItem([] {});
    engine::DontDestroyOnLoad(GetGameObject());
}

// A manager that starts before anything asked for Instance registers itself here. Any further one
// gives way to the registered manager.
void ThreadManager::Start() {
    if (!g_instance) {
        g_instance = this;
        Initialize();
    } else if (g_instance.Get() != this) {
        engine::Object::Destroy(this);
    }
}

void ThreadManager::OnDestroy() {
    // A duplicate destroyed by Start must not clear the live manager's registration. Queued tasks
    // are kept for the next manager.
    if (g_instance.Get() == this) {
        g_instance.Reset();
        S().managerAlive.store(false);
    }
}

void ThreadManager::Update() { ProcessUpdateTasks(Now() + UPDATE_DURATION); }
void ThreadManager::FixedUpdate() { ProcessFixedUpdateTasks(Now() + FIXED_UPDATE_DURATION); }
void ThreadManager::LateUpdate() { ProcessLateUpdateTasks(Now() + LATE_UPDATE_DURATION); }

void ThreadManager::ProcessUpdateTasks(double endTime) { Drain(S().update, endTime, &Now); }
void ThreadManager::ProcessFixedUpdateTasks(double endTime) { Drain(S().fixedUpdate, endTime, &Now); }
void ThreadManager::ProcessLateUpdateTasks(double endTime) { Drain(S().lateUpdate, endTime, &Now); }

void ThreadManager::ExecuteInWorkThread(Action action) {
    if (!action) return;
    // A failure in the action is logged from the update queue, which needs a manager to drain it;
    // a worker caller cannot make one.
    if (IsMainThread()) EnsureExistence();
    Async::WorkerPool::Shared().SetMinThreads(4);
    Async::WorkerPool::Shared().QueueWorkItem([action = std::move(action)] {
        // An escaping exception would end the program: log it through the main thread instead.
        try {
            action();
        } catch (const std::exception& e) {
            ErrorFromAnyThread(std::string("[ThreadManager] A work item failed: ") + e.what());
        } catch (...) {
            ErrorFromAnyThread("[ThreadManager] A work item failed.");
        }
    });
}

// On the main thread outside a physics step both run before this returns, and an exception reaches
// the caller; in the queue, PerformTask logs it instead. During a physics step the work waits for
// an update drain.
void ThreadManager::ExecuteInMainThread(Action action, Action callback) {
    if (IsMainThread() && !IsFixedUpdate()) {
        if (action) action();
        if (callback) callback();
        return;
    }
    Defer(S().update, {std::move(action), std::move(callback), nullptr});
}

ThreadManager::Handle ThreadManager::ExecuteInMainThreadHandle(Action action, Action callback) {
    if (IsMainThread() && !IsFixedUpdate()) {
        if (action) action();
        if (callback) callback();
        return Signalled();
    }
    // The caller and the queued task share ownership of the event, so either may let go first.
    auto handle = std::make_shared<Async::ManualResetEvent>(false);
    Defer(S().update, {std::move(action), std::move(callback), handle});
    return handle;
}

// The counterpart of ExecuteInMainThread: inline only within a physics step, otherwise queued,
// even from the main thread.
void ThreadManager::ExecuteInMainThreadFixedUpdate(Action action, Action callback) {
    if (IsFixedUpdate()) {
        if (action) action();
        if (callback) callback();
        return;
    }
    Defer(S().fixedUpdate, {std::move(action), std::move(callback), nullptr});
}

ThreadManager::Handle ThreadManager::ExecuteInMainThreadFixedUpdateHandle(Action action, Action callback) {
    if (IsFixedUpdate()) {
        if (action) action();
        if (callback) callback();
        return Signalled();
    }
    auto handle = std::make_shared<Async::ManualResetEvent>(false);
    Defer(S().fixedUpdate, {std::move(action), std::move(callback), handle});
    return handle;
}

// There is no inline path: even on the main thread the work waits for a late-update drain.
void ThreadManager::ExecuteInMainThreadLateUpdate(Action action, Action callback) {
    Defer(S().lateUpdate, {std::move(action), std::move(callback), nullptr});
}

ThreadManager::Handle ThreadManager::ExecuteInMainThreadLateUpdateHandle(Action action, Action callback) {
    auto handle = std::make_shared<Async::ManualResetEvent>(false);
    Defer(S().lateUpdate, {std::move(action), std::move(callback), handle});
    return handle;
}

int ThreadManager::PendingUpdateTasks() { return S().update.count.load(); }
int ThreadManager::PendingFixedUpdateTasks() { return S().fixedUpdate.count.load(); }
int ThreadManager::PendingLateUpdateTasks() { return S().lateUpdate.count.load(); }

// Queued tasks are dropped without being run. The budget clock and the processor count keep their
// values.
void ThreadManager::ResetForNewRuntime() {
    S().update.Clear();
    S().fixedUpdate.Clear();
    S().lateUpdate.Clear();
    g_instance.Reset();
    S().managerAlive.store(false);
}

void ThreadManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ThreadManager, Behaviour>("ThreadManager").Field("printDebug", &ThreadManager::printDebug);
}

}  // namespace CorvaneCore::LegacyManagers
