/*
 * Checks how ThreadManager carries work between worker threads and the main thread. Plain work
 * posted on the main thread runs at once, work from a worker waits in a queue until a frame drains
 * it, and late-update or physics-step work waits for its phase. Handles tell a caller that its
 * action has run. The tests drive this by running frames or by draining the queue directly, and
 * since the manager's state is static the fixture resets it before and after each test.
 */
#include "core/managers/ThreadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/async/AsyncResult.h"
#include "core/async/CompletableYieldInstruction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using CorvaneCore::LegacyManagers::ThreadManager;

namespace {

// Workers and the main thread meet through the manager's queues only; these tests are meant to run under the
// thread sanitizer too (ULORRA_TSAN), so every cross-thread value is atomic or joined.
class ThreadManagerTest : public testsupport::EngineTest {
protected:
    // The manager's static state outlives a single test, so it is reset once the base fixture has
    // finished its own setup.
    void SetUp() override {
        EngineTest::SetUp();
        ThreadManager::ResetForNewRuntime();
    }
    void TearDown() override {
        // A test's clock may refer to that test's local variables, which are gone by now, so it is
        // replaced before anything else can call it.
        ThreadManager::SetBudgetClock(nullptr);
        ThreadManager::ResetForNewRuntime();
        EngineTest::TearDown();
    }
    // Goes by object name, so it finds surplus manager objects that Instance would not reveal, but
    // not a manager component on an object with another name.
    int CountManagers() {
        int n = 0;
        for (engine::GameObject* o : engine::Runtime::Get().AllObjectsInOrder(true))
            if (o->name == "ThreadManager") ++n;
        return n;
    }
};

TEST_F(ThreadManagerTest, MainThreadCallsRunAtOnce) {
    ASSERT_NE(ThreadManager::Instance(), nullptr);
    EXPECT_TRUE(ThreadManager::IsMainThread());
    EXPECT_GE(ThreadManager::ProcessorCount(), 1);
    std::vector<std::string> order;
    ThreadManager::ExecuteInMainThread([&] { order.push_back("action"); }, [&] { order.push_back("callback"); });
    auto handle = ThreadManager::ExecuteInMainThreadHandle([&] { order.push_back("handled"); });
    // No frame has run yet, so all three entries were added inside the calls themselves, the
    // callback after its action.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "callback", "handled"}));
    EXPECT_TRUE(handle->IsSet());
    // An exception of an action run at once reaches the caller and skips the callback.
    bool callback = false;
    EXPECT_THROW(ThreadManager::ExecuteInMainThread([] { throw std::runtime_error("x"); }, [&] { callback = true; }),
                 std::runtime_error);
    EXPECT_FALSE(callback);
    EXPECT_EQ(CountManagers(), 1);
}

TEST_F(ThreadManagerTest, LateUpdateAndPhysicsStepCallsAreDeferred) {
    ThreadManager::Instance();
    std::vector<std::string> order;
    // A behaviour that posts from its physics step and its frame call.
    struct Poster : engine::Behaviour {
        std::vector<std::string>* order = nullptr;
        bool posted = false;
        void FixedUpdate() override {
            // Several physics steps may fall into the frames below; posting from the first one
            // only keeps the list at three entries.
            if (posted) return;
            posted = true;
            EXPECT_TRUE(ThreadManager::IsFixedUpdate());
            // A plain main-thread action is put off when posted during a physics step, while a
            // physics-step action runs at once because that phase is already active.
            ThreadManager::ExecuteInMainThread([this] { order->push_back("from physics step"); });
            ThreadManager::ExecuteInMainThreadFixedUpdate([this] { order->push_back("fixed at once"); });
        }
    };
    auto* poster = engine::GameObject::Create("Poster")->AddComponent<Poster>();
    poster->order = &order;
    ThreadManager::ExecuteInMainThreadLateUpdate([&] { order.push_back("late"); });
    EXPECT_TRUE(order.empty()) << "late-update work never runs at once";
    EXPECT_FALSE(ThreadManager::IsFixedUpdate());
    Frames(2);
    ASSERT_EQ(order.size(), 3u);
    // The late entry comes first because it ran before Poster's first physics step. In that step
    // the direct action is added at once and the deferred one follows.
    EXPECT_EQ(order[0], "late");
    EXPECT_EQ(order[1], "fixed at once");
    EXPECT_EQ(order[2], "from physics step");
}

// Work deferred from the main thread before anything asked for the manager still runs: deferring makes it.
TEST_F(ThreadManagerTest, DeferredWorkRunsWithoutAnEarlierManagerRequest) {
    // The test means something only if no manager exists yet, so nothing here may call Instance
    // first.
    ASSERT_FALSE(ThreadManager::HasInstance());
    std::vector<std::string> order;
    ThreadManager::ExecuteInMainThreadLateUpdate([&] { order.push_back("late"); });
    auto handle = ThreadManager::ExecuteInMainThreadLateUpdateHandle([&] { order.push_back("late handle"); });
    ThreadManager::ExecuteInMainThreadFixedUpdate([&] { order.push_back("physics step"); });
    EXPECT_TRUE(ThreadManager::HasInstance());
    EXPECT_EQ(CountManagers(), 1);
    Frames(2);
    // Only the number of runs is checked, not the order between phases. The second late action is
    // covered by its handle.
    EXPECT_EQ(std::count(order.begin(), order.end(), "late"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "physics step"), 1);
    EXPECT_TRUE(handle->IsSet());
}

TEST_F(ThreadManagerTest, WorkersHandBackToTheMainThread) {
    ThreadManager::Instance();
    constexpr int WORKERS = 8;
    constexpr int PER_WORKER = 50;
    std::atomic<int> queued{0};
    std::vector<std::thread::id> ranOn;  // main thread only
    // Sized in advance so that each worker assigns its own element and the vector never
    // reallocates; the main thread reads it after joining.
    std::vector<ThreadManager::Handle> handles(WORKERS);
    std::atomic<bool> workerSawMain{false};
    // Holds the workers until all eight are running, so that their posts overlap each other and
    // the draining.
    std::latch started(WORKERS);
    std::vector<std::thread> threads;
    for (int w = 0; w < WORKERS; ++w) {
        threads.emplace_back([&, w] {
            started.arrive_and_wait();
            if (ThreadManager::IsMainThread() || ThreadManager::IsFixedUpdate()) workerSawMain = true;
            for (int i = 0; i < PER_WORKER; ++i) {
                ThreadManager::ExecuteInMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
                // Counts posted actions, not finished ones, so the loop below can end with work
                // still queued.
                ++queued;
            }
            handles[w] = ThreadManager::ExecuteInMainThreadHandle([&] { ranOn.push_back(std::this_thread::get_id()); });
        });
    }
    // The main thread drains while the workers are still appending.
    while (queued.load() < WORKERS * PER_WORKER) Frames(1);
    // The count reaches 8 * 50 = 400 before the handle posts are sure to be in. After the joins
    // all posts are queued and handles may be read, and the rest can be drained.
    for (auto& t : threads) t.join();
    EXPECT_FALSE(workerSawMain);
    while (ThreadManager::PendingUpdateTasks() > 0) Frames(1);
    // Each worker posts 50 plain actions and one with a handle: 8 * 51 = 408.
    EXPECT_EQ(ranOn.size(), static_cast<size_t>(WORKERS * (PER_WORKER + 1)));
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    for (auto& h : handles) EXPECT_TRUE(h->IsSet());
}

TEST_F(ThreadManagerTest, WorkerBlocksOnItsHandleUntilTheMainThreadRanIt) {
    ThreadManager::Instance();
    std::atomic<int> step{0};
    std::atomic<bool> signalledBeforeCallback{false};
    std::atomic<bool> finished{false};
    ThreadManager::Handle shared;
    // Guards the shared handle variable itself, which the worker assigns while the main thread
    // looks at it.
    std::mutex sharedMutex;
    ThreadManager::ExecuteInWorkThread([&] {
        ThreadManager::Handle h = ThreadManager::ExecuteInMainThreadHandle([&] { step = 1; }, [&] { step = 2; });
        {
            std::lock_guard<std::mutex> lock(sharedMutex);
            shared = h;
        }
        h->WaitOne();  // a worker may block; the main thread never does
        finished = true;
    });
    // Frames run until the worker is through: on a busy machine it may not even have started after a thousand
    // quick frames, and only a frame runs the callback it waits for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The time limit turns a signal that never arrives into a failed check instead of an endless
    // loop.
    while (!finished.load() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::yield();
        // Taken after the frame and released at the end of each pass, so the worker is not kept
        // waiting for the lock while a frame runs.
        std::lock_guard<std::mutex> lock(sharedMutex);
        // Becomes true when the main thread sees the handle set while step is 2, that is, after
        // both the action and its callback have run.
        if (shared && step.load() == 2 && shared->IsSet()) signalledBeforeCallback = true;
    }
    ASSERT_TRUE(finished.load()) << "the worker never got its callback";
    EXPECT_EQ(step.load(), 2);
    EXPECT_TRUE(signalledBeforeCallback);
}

TEST_F(ThreadManagerTest, DrainBudgetSpreadsABurstOverFrames) {
    ThreadManager* manager = ThreadManager::Instance();
    // The tasks themselves move this clock, so the outcome does not depend on the machine's speed.
    double now = 0;
    ThreadManager::SetBudgetClock([&] { return now; });
    std::vector<int> ran;
    std::thread worker([&] {
        // Posting from a worker makes the actions queue up; from the main thread they would run at
        // once. Each one costs a simulated millisecond.
        for (int i = 0; i < 100; ++i) ThreadManager::ExecuteInMainThread([&, i] { ran.push_back(i), now += 0.001; });
    });
    worker.join();
    manager->ProcessUpdateTasks(now + ThreadManager::UPDATE_DURATION);
    // After 12 tasks 0.012 s have passed, still under 0.0125, so a 13th runs and brings the clock
    // to 0.013. That leaves 100 - 13 = 87.
    EXPECT_EQ(ran.size(), 13u) << "the drain stops once 0.0125 s have passed";
    EXPECT_EQ(ThreadManager::PendingUpdateTasks(), 87);
    while (ThreadManager::PendingUpdateTasks() > 0) manager->ProcessUpdateTasks(now + ThreadManager::UPDATE_DURATION);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ran[i], i) << "order is kept across drains";

    // One long task still runs alone.
    std::thread([&] {
        ThreadManager::ExecuteInMainThread([&] { now += 0.05; });
        ThreadManager::ExecuteInMainThread([&] { ran.push_back(-1); });
    }).join();
    // The first task alone uses 0.05 s, four times the budget. It still runs, because a task is
    // not cut short, and the second one stays queued.
    manager->ProcessUpdateTasks(now + ThreadManager::UPDATE_DURATION);
    EXPECT_EQ(ThreadManager::PendingUpdateTasks(), 1);
}

TEST_F(ThreadManagerTest, FailingWorkIsLoggedOnTheMainThread) {
    ThreadManager::Instance();
    std::atomic<bool> callbackRan{false};
    ThreadManager::Handle handle;
    std::thread([&] {
        // Posted from another thread, so the exception surfaces during the drain and is logged
        // instead of reaching the poster. The handle is still set and the callback still runs, so
        // a waiting worker would not be left blocked.
        handle = ThreadManager::ExecuteInMainThreadHandle([] { throw std::runtime_error("queued failure"); },
                                                          [&] { callbackRan = true; });
    }).join();
    std::atomic<bool> poolDone{false};
    ThreadManager::ExecuteInWorkThread([&] {
        // Set before the throw, so it only shows that the work item has started; the log has to be
        // waited for separately.
        poolDone = true;
        throw std::runtime_error("pool failure");
    });
    while (!poolDone.load()) std::this_thread::yield();
    // The failure reaches the main thread when the pool gets to it: seconds on a loaded machine, not frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!log.Contains("pool failure") && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::yield();
    }
    EXPECT_TRUE(handle->IsSet());
    EXPECT_TRUE(callbackRan);
    // The text is the task's own description, with the parts it has, followed by the exception's
    // message.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Task: Action Callback: Action Handle: True failed: queued "
                                                      "failure"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A work item failed: pool failure"));
}

TEST_F(ThreadManagerTest, NoEngineObjectIsMadeOffTheMainThread) {
    // Starts as true so that false afterwards proves the thread ran and was given no manager.
    std::atomic<bool> gotInstance{true};
    std::thread([&] {
        gotInstance = ThreadManager::Instance() != nullptr;
        ThreadManager::ExecuteInMainThread([] {});
    }).join();
    EXPECT_FALSE(gotInstance);
    // Checked before the main thread calls Instance, since that call creates the manager.
    EXPECT_EQ(CountManagers(), 0);
    EXPECT_FALSE(ThreadManager::HasInstance());
    // The main thread makes it and then hears of the refusal.
    ThreadManager::Instance();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can only be made on the main thread"));
    EXPECT_EQ(CountManagers(), 1);
}

TEST_F(ThreadManagerTest, DuplicateManagerRemovesItsComponentOnly) {
    ThreadManager* first = ThreadManager::Instance();
    auto* other = engine::GameObject::Create("Other");
    // The returned pointer is not kept, because the component is gone after the frames below. Its
    // object stays, and unlike a duplicate ReferenceManager this one leaves no log line.
    other->AddComponent<ThreadManager>();
    Frames(2);
    EXPECT_EQ(other->GetComponent<ThreadManager>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Other"), nullptr);
    EXPECT_EQ(ThreadManager::Instance(), first);
    EXPECT_TRUE(log.Lines().empty());
}

// Needs no engine fixture, as a Task can describe itself without a runtime. An empty lambda still
// counts as an action, while a null callback reads "Null" and a null handle "False".
TEST(ThreadTaskText, NamesItsParts) {
    ThreadManager::Task t{[] {}, nullptr, nullptr};
    EXPECT_EQ(t.ToString(), "Task: Action Callback: Null Handle: False");
}

}  // namespace
