/*
 * Pins down what an event does when its subscribers change it, raise it again, die or throw while
 * it is being raised. Handlers write their name and arguments to a shared log, and the tests
 * compare that log and the subscriber count with the expected order. The rule behind most cases is
 * that a call to Subscribe, Unsubscribe or Invoke during a pass is queued and replayed in order
 * once the pass ends, while Clear acts at once. Handlers are matched by identity, so one built
 * anew with the same key or the same target and method counts as the same subscriber.
 */
#include "core/events/SafeAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using CorvaneCore::Utility::SafeAction;
using CorvaneCore::Utility::SafeActionQueueType;

namespace {

// The log is shared by all handlers, so it shows the order across subscribers. An entry is a name
// followed by its arguments: A called with 1 logs "A1".
std::vector<std::string> g_calls;

// Keys give lambdas an identity, as a bound member function has.
int keyA, keyB, keyC, keyD;

using Action1 = SafeAction<int>;
using H1 = Action1::Handler;

// Two handlers made with the same key are equal even though their lambdas are separate objects, so
// Unsubscribe(Named("A", &keyA)) removes a handler subscribed earlier with that key.
H1 Named(const char* name, const void* key, std::function<void(int)> extra = {}) {
    return H1::Callable(
        [name, extra](int v) {
            // The call is logged before the extra step runs, so a handler that throws or raises
            // again still has its own entry first in the log.
            g_calls.push_back(std::string(name) + std::to_string(v));
            if (extra) extra(v);
        },
        key);
}

// A target with an engine lifetime, used to see what the event does once the object behind a
// handler has been destroyed.
class Listener : public engine::Behaviour {
public:
    std::string id;
    void On(int v) { g_calls.push_back(id + std::to_string(v)); }
    void On2(int a, int b) { g_calls.push_back(id + std::to_string(a) + std::to_string(b)); }
};

// Exposes the queue so a test can plant an item of a kind the event does not know.
class ProbeAction : public SafeAction<int> {
public:
    using SafeAction<int>::Queue;
};

struct ReentryCase {
    const char* name;
    std::function<void(Action1&)> arrange;  // subscriptions, possibly re-entrant
    std::vector<int> raises;                // Invoke arguments, one raise each from outside
    std::vector<std::string> expected;
    // The count is taken after the last raise, when the operations queued during the passes have
    // been replayed.
    int countAfter;
};

class SafeActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    // The component belongs to the game object created here, so tests end its life by destroying
    // that object.
    Listener* MakeListener(const std::string& id) {
        auto* l = engine::GameObject::Create(id)->AddComponent<Listener>();
        l->id = id;
        return l;
    }
};

TEST_F(SafeActionTest, ReentrancyCasesReplayInOrder) {
    const std::vector<ReentryCase> cases = {
        {"resubscribing moves a handler to the end",
         [](Action1& e) {
             e.Subscribe(Named("A", &keyA));
             e.Subscribe(Named("B", &keyB));
             // The second subscription drops A's old place and appends it again, so the list goes
             // from A, B to B, A and still has two entries.
             e.Subscribe(Named("A", &keyA));
         },
         {1},
         {"B1", "A1"},
         2},
        {"null handlers are ignored",
         [](Action1& e) {
             e.Subscribe(H1());
             e.Subscribe(Named("A", &keyA));
             e.Unsubscribe(H1());
         },
         {1},
         {"A1"},
         1},
        {"self-unsubscribe takes effect after the pass; later subscribers still run",
         [](Action1& e) {
             // The removal waits until pass 1 is over, so B1 is still logged; in pass 2 only B is
             // left.
             e.Subscribe(Named("A", &keyA, [&e](int) { e.Unsubscribe(Named("A", &keyA)); }));
             e.Subscribe(Named("B", &keyB));
         },
         {1, 2},
         {"A1", "B1", "B2"},
         1},
        {"a handler subscribed during a pass waits for the next pass",
         [](Action1& e) {
             e.Subscribe(Named("A", &keyA, [&e](int v) {
                 // The test on v keeps the second raise from subscribing C again. C joins after
                 // pass 1 and is first called with 2.
                 if (v == 1) e.Subscribe(Named("C", &keyC));
             }));
             e.Subscribe(Named("B", &keyB));
         },
         {1, 2},
         {"A1", "B1", "A2", "B2", "C2"},
         3},
        {"subscribe then raise during a pass: the deferred raise reaches the new handler",
         [](Action1& e) {
             e.Subscribe(Named("A", &keyA, [&e](int v) {
                 // Without this guard the replayed raise would queue another one, and the replay
                 // would never end.
                 if (v != 1) return;
                 // After pass 1 the queue holds the subscription of C and then the raise with 2.
                 // It is replayed in that order, so C is listed when pass 2 runs and logs C2.
                 e.Subscribe(Named("C", &keyC));
                 e.Invoke(2);
             }));
             e.Subscribe(Named("B", &keyB));
         },
         {1},
         {"A1", "B1", "A2", "B2", "C2"},
         3},
        {"a nested raise with other arguments runs as its own pass after the current one",
         [](Action1& e) {
             e.Subscribe(Named("A", &keyA, [&e](int v) {
                 // The raise does not run inside A: B1 and C1 are logged before A7.
                 if (v == 1) e.Invoke(7);
             }));
             e.Subscribe(Named("B", &keyB));
             e.Subscribe(Named("C", &keyC));
         },
         {1},
         {"A1", "B1", "C1", "A7", "B7", "C7"},
         3},
        {"a replayed raise replays its own queue before the next queued item",
         [](Action1& e) {
             e.Subscribe(Named("A", &keyA, [&e](int v) {
                 if (v == 1) {
                     // Pass 1 queues the raise with 2 and then the subscription of D. D is added
                     // after pass 2 has finished, so it misses 2 and first logs D3.
                     e.Invoke(2);
                     e.Subscribe(Named("D", &keyD));
                 } else if (v == 2) {
                     e.Unsubscribe(Named("B", &keyB));
                 }
             }));
             e.Subscribe(Named("B", &keyB));
         },
         // Pass 2 removes B at its end, before the queued Subscribe of D runs.
         {1, 3},
         {"A1", "B1", "A2", "B2", "A3", "D3"},
         2},
        {"queued operations keep their order: subscribe then unsubscribe leaves nothing",
         [](Action1& e) {
             e.Subscribe(Named("A", &keyA, [&e](int v) {
                 if (v != 1) return;
                 // Replayed the other way round, the removal would find nothing and C would stay
                 // listed.
                 e.Subscribe(Named("C", &keyC));
                 e.Unsubscribe(Named("C", &keyC));
             }));
         },
         {1, 2},
         {"A1", "A2"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // A fresh event for each case, since the keys are shared and leftover subscribers would
        // change the next case's order and count.
        Action1 e;
        c.arrange(e);
        for (int v : c.raises) e.Invoke(v);
        EXPECT_EQ(g_calls, c.expected);
        EXPECT_EQ(e.Count(), c.countAfter);
    }
}

TEST_F(SafeActionTest, DestroyedTargetsAreSkippedAndDropped) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Action1 e;
    e.Subscribe(H1(a, &Listener::On));
    e.Subscribe(H1(b, &Listener::On));
    e.Subscribe(Named("F", &keyA));
    engine::Object::Destroy(a->GetGameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the target counts as
    // dead; DestroyImmediate further down needs none.
    Frames(1);
    EXPECT_EQ(e.Count(), 3) << "dead entries stay until a pass or an unsubscription";
    e.Invoke(1);
    // The pass skips the dead target and goes on to the live ones, and afterwards the dead entry
    // is gone, so the count falls from 3 to 2.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b1", "F1"}));
    EXPECT_EQ(e.Count(), 2);

    // Unsubscribing a handler that was never there still cleans out the dead.
    engine::Object::DestroyImmediate(b->GetGameObject());
    e.Unsubscribe(Named("X", &keyD));
    EXPECT_EQ(e.Count(), 1);
}

TEST_F(SafeActionTest, OnlySubscriberDestroyedCallsNothing) {
    Listener* a = MakeListener("a");
    Action1 e;
    e.Subscribe(H1(a, &Listener::On));
    engine::Object::DestroyImmediate(a->GetGameObject());
    e.Invoke(1);
    EXPECT_TRUE(g_calls.empty());
    // The raise called nobody but still dropped the dead entry.
    EXPECT_EQ(e.Count(), 0);
}

TEST_F(SafeActionTest, ClearDuringPassStopsItButReplaysWhatWasQueued) {
    SafeAction<int, int> e;
    using H2 = SafeAction<int, int>::Handler;
    auto rec = [](const char* n) {
        return [n](int a, int b) { g_calls.push_back(std::string(n) + std::to_string(a) + std::to_string(b)); };
    };
    e.Subscribe(H2::Callable(
        [&e, rec](int a, int b) {
            g_calls.push_back("A" + std::to_string(a) + std::to_string(b));
            // The second raise uses 3, so a subscriber of this kind would neither queue nor clear
            // anything again.
            if (a != 1) return;
            e.Subscribe(H2::Callable(rec("C"), &keyC));
            // C is already in the queue here. Clear empties the list, so B is not called in this
            // pass, but it leaves the queue alone, and C is added once the pass ends.
            e.Clear();
            EXPECT_EQ(e.Count(), 0) << "Clear acts at once";
        },
        &keyA));
    e.Subscribe(H2::Callable(rec("B"), &keyB));
    e.Invoke(1, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A12"}));
    EXPECT_EQ(e.Count(), 1) << "the Subscribe queued before Clear lands in the emptied list";
    e.Invoke(3, 4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A12", "C34"}));
}

TEST_F(SafeActionTest, ArgumentFreeAndThreeArgumentForms) {
    SafeAction<> none;
    EXPECT_FALSE(none.HasSubscribers());
    none.Invoke();  // never subscribed: nothing happens
    int calls = 0;
    auto counter = SafeAction<>::Handler::Callable([&] { ++calls; }, &keyA);
    none.Subscribe(counter);
    // Subscribing an equal handler again moves it and does not double it, so the raise below adds
    // one call and not two.
    none.Subscribe(counter);
    none.Invoke();
    EXPECT_EQ(calls, 1);
    none.Clear();
    EXPECT_FALSE(none.HasSubscribers());

    SafeAction<int, float, std::string> three;
    using H3 = SafeAction<int, float, std::string>::Handler;
    three.Subscribe(H3::Callable(
        [&three](int a, float b, std::string c) {
            g_calls.push_back(std::to_string(a) + c);
            // The doubled number and the longer string are temporaries that are gone by the time
            // the queued raise runs. The event has to keep its own copies, and the logged "2x!"
            // shows that it does.
            if (a == 1) three.Invoke(2, b * 2, c + "!");
        },
        &keyA));
    three.Invoke(1, 0.5f, "x");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1x", "2x!"}));
    EXPECT_EQ(three.Count(), 1);
}

TEST_F(SafeActionTest, TwoArgumentMemberHandlerOfComponent) {
    Listener* a = MakeListener("a");
    SafeAction<int, int> e;
    e.Subscribe(SafeAction<int, int>::Handler(a, &Listener::On2));
    // Member handlers are equal when the object and the method are the same, so this second one
    // replaces the first and the raise logs "a45" once.
    e.Subscribe(SafeAction<int, int>::Handler(a, &Listener::On2));
    e.Invoke(4, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a45"}));
    e.Unsubscribe(SafeAction<int, int>::Handler(a, &Listener::On2));
    EXPECT_EQ(e.Count(), 0);
}

TEST_F(SafeActionTest, ForeignQueueItemIsRefused) {
    ProbeAction e;
    // The item is planted during the pass because the queue is replayed right after it. The value
    // 7 matches no kind of operation the event knows, so the replay throws and the error reaches
    // the caller of Invoke.
    e.Subscribe(H1::Callable(
        [&e](int) { e.Queue().emplace_back(static_cast<SafeActionQueueType>(7), Named("Z", &keyD), 0); }, &keyA));
    EXPECT_THROW(e.Invoke(1), std::out_of_range);
}

TEST_F(SafeActionTest, ThrowingSubscriberLeavesTheEventUsable) {
    Action1 e;
    // Captured by reference, so the same subscribed handler can be switched from throwing to
    // harmless between the raises.
    bool fail = true;
    e.Subscribe(Named("A", &keyA));
    e.Subscribe(Named("T", &keyB, [&](int /*v*/) {
        if (!fail) return;
        e.Subscribe(Named("C", &keyC));  // queued before the throw
        throw std::runtime_error("boom");
    }));
    e.Subscribe(Named("B", &keyD));
    // The exception reaches the raiser: B is not called, and the queued subscription of C is not
    // replayed yet, so the count stays at 3.
    EXPECT_THROW(e.Invoke(1), std::runtime_error);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A1", "T1"}));
    EXPECT_EQ(e.Count(), 3) << "the thrower and the entries it kept from running stay listed";

    fail = false;
    g_calls.clear();
    // In this pass T returns before it queues anything, so the rise from 3 to 4 comes from the
    // subscription left over from the failed raise. C joins after the pass and is missing from the
    // log.
    e.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A2", "T2", "B2"}));
    EXPECT_EQ(e.Count(), 4) << "the operation queued before the throw ran after the next pass";
    // This must act at once. If the event still believed it was in a pass, the removal would only
    // be queued and the count would stay at 4.
    e.Unsubscribe(Named("A", &keyA));
    EXPECT_EQ(e.Count(), 3) << "not stuck in the invoking state";
}

// A raise queued during a raise throws when it is replayed: the subscribe queued after it is kept, not lost, and
// runs at the end of the next raise.
TEST_F(SafeActionTest, AThrowInAReplayedRaiseKeepsTheRestOfTheQueue) {
    Action1 e;
    bool fail = true;
    // Lets A queue its two operations a single time; the replayed raise calls A again and must not
    // add to the queue.
    bool queued = false;
    e.Subscribe(Named("A", &keyA, [&](int v) {
        if (queued) return;
        queued = true;
        e.Invoke(v + 1);                 // replayed after this raise
        e.Subscribe(Named("C", &keyC));  // queued behind it
    }));
    e.Subscribe(Named("T", &keyB, [&](int v) {
        if (fail && v == 2) throw std::runtime_error("boom");
    }));
    // Raise 1 logs A1 and T1, then the queued raise logs A2 and T2 and throws. The subscription of
    // C behind it has not run yet, so two subscribers are listed.
    EXPECT_THROW(e.Invoke(1), std::runtime_error);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A1", "T1", "A2", "T2"}));
    EXPECT_EQ(e.Count(), 2);

    fail = false;
    g_calls.clear();
    // C is added after this pass, so it appears in the count of 3 but not in the log.
    e.Invoke(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A3", "T3"}));
    EXPECT_EQ(e.Count(), 3) << "the subscribe queued behind the failed raise ran";
}

}  // namespace
