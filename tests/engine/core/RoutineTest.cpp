/*
 * Checks when coroutines started on a behaviour run, pause and end. Small routines push strings to
 * g_trace or set locals of the test, while the test steps the frame loop with Frames and compares
 * what was recorded so far. The waits covered are those on frames, time, conditions, nested
 * routines, tasks and asynchronous operations; the ends covered include an owner that is
 * deactivated or destroyed. The trace is shared by the whole process, so the fixture empties it
 * and makes a new Host before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

std::vector<std::string> g_trace;

// The tag is taken by value because a coroutine keeps its parameters in its frame. A reference to
// the caller's temporary would dangle after the first wait.
Routine Counting(std::string tag) {
    g_trace.push_back(tag + " start");
    co_await WaitForNextFrame{};
    g_trace.push_back(tag + " frame " + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds{0.5f};
    g_trace.push_back(tag + " after 0.5s at frame " + std::to_string(Time::FrameCount()));
}

Routine Inner() {
    g_trace.push_back("inner start");
    co_await WaitForNextFrame{};
    g_trace.push_back("inner end");
}

Routine Outer() {
    g_trace.push_back("outer start");
    co_await Inner();
    g_trace.push_back("outer end");
}

// If the task was canceled, co_await throws, the push is skipped and the exception leaves the
// routine; the test then finds it in the log.
Routine AwaitTask(Task<int> task, std::string tag) {
    int value = co_await task;
    g_trace.push_back(tag + " got " + std::to_string(value));
}

Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation) {
    co_await operation;
    g_trace.push_back("operation done");
}

// What a routine may wait for: the engine's waits, routines, tasks and asynchronous operations. Anything else would
// resume the routine from outside the frame loop, possibly after its owner is gone, so it does not compile.
template <class A>
concept AwaitableInRoutine = requires(Routine::promise_type promise, A awaitable) {
    // The expression is only checked for validity and never evaluated, so no promise or awaitable
    // is made.
    promise.await_transform(static_cast<A&&>(awaitable));
};
static_assert(AwaitableInRoutine<WaitForNextFrame> && AwaitableInRoutine<WaitForSeconds> &&
              AwaitableInRoutine<WaitUntil> && AwaitableInRoutine<RoutineHandle> && AwaitableInRoutine<Routine>);
static_assert(AwaitableInRoutine<Task<int>> && AwaitableInRoutine<Task<void>> &&
              AwaitableInRoutine<std::shared_ptr<AsyncOperation>>);
// These two show that the concept can fail: an await_transform that took anything would pass the
// assertions above but not this one.
static_assert(!AwaitableInRoutine<std::suspend_never> && !AwaitableInRoutine<std::suspend_always>);

class RoutineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Borrowed: the component belongs to its game object, so the pointer must not be used once a
    // test has destroyed that object.
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsEagerlyToItsFirstWaitThenResumesOnTheFrameClock) {
    // No frame runs before the next check, so "a start" can only come from inside StartCoroutine.
    host->StartCoroutine(Counting("a"));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a start"}));
    Frames(1);  // frame 0: yielded during frame setup, resumes in frame 1
    EXPECT_EQ(g_trace.size(), 1u);
    Frames(1);
    EXPECT_EQ(g_trace.back(), "a frame 1");
    // The wait starts in frame 1 and 0.5 s is 30 frames. After 29 more, 29/60 = 0.483 s have
    // passed and the routine still waits; two more make 31/60 = 0.517 s, which leaves room for
    // rounding in the summed time.
    Frames(29);  // 0.5 s at 60 frames per second
    EXPECT_EQ(g_trace.size(), 2u);
    Frames(2);
    ASSERT_EQ(g_trace.size(), 3u);
    // rfind with position 0 is a prefix test, so the exact frame number is left open.
    EXPECT_EQ(g_trace.back().rfind("a after 0.5s", 0), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStopWhileTimeIsStoppedRealTimeWaitsDoNot) {
    bool scaledDone = false, realDone = false;
    // A lambda coroutine reads its captures through the closure object, not from its own frame.
    // The closure is a named local so that it lives while the frames run; a temporary would be
    // gone at the first resume.
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds{0.1f};
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        realDone = true;
    };
    Time::SetTimeScale(0);
    host->StartCoroutine(scaled());
    host->StartCoroutine(real());
    // 20 frames at 60 per second are about 0.33 s, well past the 0.1 s both wait for, so only the
    // stopped clock can hold the scaled one back.
    Frames(20);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedToItsEnd) {
    host->StartCoroutine(Outer());
    // Four frames leave room for the inner wait and the return to Outer. The test fixes the order
    // of the lines, not the frame each comes in.
    Frames(4);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerAndWhenItIsDeactivated) {
    int resumed = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            co_await WaitForNextFrame{};
            ++resumed;
        }
    };
    host->StartCoroutine(loop());
    Frames(3);
    int before = resumed;
    EXPECT_GT(before, 0);
    // Both calls come between frames, so the object is active again before the next one. The
    // routine must end at the deactivation itself, and activating again must not revive it.
    host->GetGameObject()->SetActive(false);
    host->GetGameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(resumed, before) << "deactivation stops routines";

    host->StartCoroutine(loop());
    Frames(2);
    before = resumed;
    Object::Destroy(host->GetGameObject());
    Frames(1);  // the owner lives to the end of this frame
    // Taken after the frame in which the owner goes, because the loop may still resume during that
    // frame.
    int atDestroy = resumed;
    Frames(3);
    EXPECT_EQ(resumed, atDestroy) << "a destroyed owner never resumes";
    // Zero shows that the ended routines were dropped from the runtime, not merely skipped.
    EXPECT_EQ(Runtime::Get().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsSafely) {
    auto selfDestruct = [this]() -> Routine {
        co_await WaitForNextFrame{};
        // The owner goes while its own routine is running. From here host dangles, and the next
        // co_await has to suspend for good.
        Object::DestroyImmediate(host->GetGameObject());
        co_await WaitForNextFrame{};
        ADD_FAILURE() << "resumed after its owner was destroyed";
    };
    host->StartCoroutine(selfDestruct());
    Frames(4);
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
}

TEST_F(RoutineTest, WaitUntilFixedStepAndEndOfFrame) {
    bool flag = false;
    std::vector<std::string> order;
    auto until = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        order.push_back("until");
    };
    auto fixed = [&]() -> Routine {
        co_await WaitForFixedStep{};
        order.push_back("fixed");
    };
    auto end = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        order.push_back("end");
    };
    host->StartCoroutine(until());
    host->StartCoroutine(end());
    // Started last but expected first: the order follows the phases of the frame, not the order of
    // the starts.
    host->StartCoroutine(fixed());
    // With a fixed step as long as a frame, a step falls due within the two frames below.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "end"}));
    flag = true;
    Frames(1);
    EXPECT_EQ(order.back(), "until");
}

// A task or an operation is a real wait: the routine resumes from the frame loop once it completes, never inline,
// and never on an owner that died meanwhile.
TEST_F(RoutineTest, WaitsForATaskOrAnOperationAndNeverResumesOnADeadOwner) {
    TaskCompletionSource<int> source;
    host->StartCoroutine(AwaitTask(source.GetTask(), "host"));
    Frames(2);
    source.TrySetResult(7);
    EXPECT_TRUE(g_trace.empty()) << "completion does not resume the routine inline";
    Frames(1);
    EXPECT_EQ(g_trace, std::vector<std::string>{"host got 7"});

    TaskCompletionSource<int> late;
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Host>();
    doomed->StartCoroutine(AwaitTask(late.GetTask(), "doomed"));
    // Destroy acts at the end of the frame, so the next frame removes the owner while its routine
    // still waits.
    Object::Destroy(doomed->GetGameObject());
    Frames(1);
    late.TrySetResult(9);  // the routine's frame is gone: nothing may resume it
    Frames(2);
    EXPECT_EQ(g_trace, std::vector<std::string>{"host got 7"});

    TaskCompletionSource<int> failing;
    host->StartCoroutine(AwaitTask(failing.GetTask(), "failing"));
    // The exception has no awaiter to go to, so the frame that resumes the routine reports it as
    // an error line.
    failing.TrySetCanceled();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine failed: A task was canceled."));

    auto operation = std::make_shared<AsyncOperation>();
    host->StartCoroutine(AwaitOperation(operation));
    Frames(2);
    // The single entry is still "host got 7": the failed routine never reached its push, and the
    // operation is not complete yet.
    EXPECT_EQ(g_trace.size(), 1u);
    engine::RuntimeAccess::Complete(*operation);
    Frames(1);
    EXPECT_EQ(g_trace.back(), "operation done");
}

}  // namespace
