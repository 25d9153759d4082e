/*
 * Checks tasks alone and when bound to an owning behaviour. A test hands the task of a
 * TaskCompletionSource to a small coroutine, completes or cancels the source or leaves it pending,
 * and looks at the coroutine's own task. The coroutine continues inside the call that completes
 * the source, so frames are needed only where an owner is destroyed at the end of one.
 * TaskFrames::Count shows whether suspended coroutines are left over.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

Task<int> Doubled(Task<int> input) { co_return 2 * co_await input; }

class Owner : public Behaviour {
public:
    int continued = 0;
    Task<void> WaitFor(Task<void> t) {
        // Binding comes before the wait. Without it, a source completing after the owner's death
        // would resume the coroutine and ++continued would write through a dead pointer.
        co_await BindOwner(this);
        co_await t;
        ++continued;
    }
};

using TaskTest = testsupport::EngineTest;

TEST_F(TaskTest, StartsEagerlyAndContinuesInlineWhenTheSourceCompletesOnce) {
    TaskCompletionSource<int> source;
    Task<int> doubled = Doubled(source.GetTask());
    EXPECT_FALSE(doubled.IsCompleted());
    // The call resumes Doubled before it returns: 2 * 21 gives 42, with no frame run in between.
    EXPECT_TRUE(source.TrySetResult(21));
    EXPECT_FALSE(source.TrySetResult(5)) << "a completion source completes once";
    ASSERT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_EQ(Doubled(Task<int>::FromResult(4)).Result(), 8) << "a completed task continues at once";
}

TEST_F(TaskTest, FailuresAndCancellationFlowToTheAwaiter) {
    TaskCompletionSource<int> source;
    Task<int> doubled = Doubled(source.GetTask());
    source.TrySetCanceled();
    // A canceled task counts as faulted too, and Result throws the cancellation to its caller.
    EXPECT_TRUE(doubled.IsFaulted());
    EXPECT_TRUE(doubled.IsCanceled());
    EXPECT_THROW(doubled.Result(), TaskCanceledError);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsOrder) {
    TaskCompletionSource<int> a, b;
    auto all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    // b completes first, yet the result is {1, 2}: the order is that of the input vector.
    b.TrySetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<void> c, d;
    auto allVoid = WhenAll(std::vector<Task<void>>{c.GetTask(), d.GetTask()});
    // One failed task of the two is enough to make the combined task faulted.
    c.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
    d.TrySetResult();
    EXPECT_TRUE(allVoid.IsFaulted());
}

TEST_F(TaskTest, NoContinuationRunsOnADestroyedOwner) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    TaskCompletionSource<void> first, second;
    auto alive = owner->WaitFor(first.GetTask());
    auto dead = owner->WaitFor(second.GetTask());
    first.TrySetResult();
    EXPECT_EQ(owner->continued, 1);
    Object::DestroyImmediate(owner->GetGameObject());
    second.TrySetResult();  // must not touch the destroyed owner
    EXPECT_TRUE(dead.IsCanceled()) << "it completes as canceled instead of never";
    EXPECT_EQ(TaskFrames::Count(), 0u);
}

// The catch turns the cancellation into a normal end, so the observer's own task completes
// successfully. The flag is written through a pointer and must outlive the wait.
Task<void> Observe(Task<void> inner, bool* canceled) {
    try {
        co_await inner;
    } catch (const TaskCanceledError&) {
        *canceled = true;
    }
}

// The owner goes while its task waits for something that never completes: the task completes as canceled by the
// end of that frame, and whatever awaits it goes on.
TEST_F(TaskTest, ATaskWhoseOwnerDiesCompletesAsCanceled) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    TaskCompletionSource<void> never;
    Task<void> bound = owner->WaitFor(never.GetTask());
    bool canceled = false;
    Task<void> observer = Observe(bound, &canceled);
    Frames(1);
    EXPECT_FALSE(bound.IsCompleted());
    Object::Destroy(owner->GetGameObject());
    Frames(1);
    EXPECT_TRUE(bound.IsCanceled());
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(observer.IsCompletedSuccessfully());
    EXPECT_EQ(TaskFrames::Count(), 0u);
    EXPECT_TRUE(never.TrySetResult()) << "completing what it waited for later touches nothing";
}

TEST_F(TaskTest, SuspendedFramesAreFreedWhenTheRuntimeShutsDown) {
    // Held by pointer so that it can be released after the shutdown. By then the coroutine waiting
    // on it has been freed, and destroying the source must not reach for it.
    auto never = std::make_unique<TaskCompletionSource<int>>();
    auto t = Doubled(never->GetTask());
    EXPECT_EQ(TaskFrames::Count(), 1u);
    Runtime::Shutdown();
    EXPECT_EQ(TaskFrames::Count(), 0u);
    never.reset();
    Runtime::Create();
}

}  // namespace
