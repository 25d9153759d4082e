/*
 * Checks how events keep and call their handlers: what makes two handlers equal, in what order
 * they run, and what happens when the list changes during a call or a target is destroyed.
 * Handlers write what reached them into vectors or a running sum, and each test compares that
 * record with the calls it expects. Handlers are built afresh for removal and lookup, so matching
 * works on their contents, not on a stored handler object.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Args {
    int value;
};

class Listener : public Behaviour {
public:
    std::vector<int> seen;
    EventHandler<Args>* source = nullptr;
    bool unsubscribeOnCall = false;
    void Handle(Object*, const Args& a) {
        seen.push_back(a.value);
        // Equal target and method make an equal handler, so a new one built here removes the
        // subscribed one. source must be set before this flag is.
        if (unsubscribeOnCall) *source -= EventHandler<Args>::Handler(this, &Listener::Handle);
    }
};

int g_free = 0;
void FreeHandler(Object*, const Args& a) { g_free += a.value; }

using EventTest = testsupport::EngineTest;

TEST_F(EventTest, RaiseWorksOnASnapshotAndHandlersCompareByTargetAndMethod) {
    EventHandler<Args> event;
    // The sum is global and outlives a test, so it starts from zero here.
    g_free = 0;
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    a->source = b->source = &event;
    a->unsubscribeOnCall = true;
    event += EventHandler<Args>::Handler(a, &Listener::Handle);
    event += EventHandler<Args>::Handler(b, &Listener::Handle);
    event += EventHandler<Args>::Handler(&FreeHandler);
    event.Invoke(nullptr, {1});
    EXPECT_EQ(a->seen, std::vector<int>{1});
    EXPECT_EQ(b->seen, std::vector<int>{1}) << "the handler after one that unsubscribed still runs";
    // a removed itself during the first call, so this one reaches b and the free function: the sum
    // becomes 1 + 2 = 3.
    event.Invoke(nullptr, {2});
    EXPECT_EQ(a->seen, std::vector<int>{1});
    EXPECT_EQ(b->seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(g_free, 3);
    event -= EventHandler<Args>::Handler(&FreeHandler);
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, SubscribingAgainMovesToTheEndAndDestroyedTargetsAreDropped) {
    Event<int> event;
    std::vector<std::string> order;
    struct Plain {
        std::vector<std::string>* order;
        std::string id;
        void On(int) { order->push_back(id); }
    };
    Plain p1{&order, "p1"}, p2{&order, "p2"};
    event += Event<int>::Handler(&p1, &Plain::On);
    event += Event<int>::Handler(&p2, &Plain::On);
    // p1 is already subscribed, so its earlier place is given up and it runs once, after p2.
    event += Event<int>::Handler(&p1, &Plain::On);
    event.Invoke(0);
    EXPECT_EQ(order, (std::vector<std::string>{"p2", "p1"}));

    auto* l = GameObject::Create("L")->AddComponent<Listener>();
    EventHandler<Args> game;
    game += EventHandler<Args>::Handler(l, &Listener::Handle);
    // Destroying the object takes its component along while the event still holds a handler for
    // it.
    Object::DestroyImmediate(l->GetGameObject());
    game.Invoke(nullptr, {5});  // must not touch the destroyed listener
    EXPECT_EQ(game.Count(), 0u);
}

// Under one key, different lambdas are different handlers; the same lambda again is the same one.
TEST_F(EventTest, KeyedCallablesCompareByKeyAndLambda) {
    Event<int> event;
    std::vector<std::string> order;
    int key = 0, otherKey = 0;
    // Both handlers come from one lambda expression; the captured id takes no part in the
    // comparison, which is why "any" is found below while only "b" is subscribed.
    auto make = [&order](const char* id, const void* k) {
        return Event<int>::Handler::Callable([&order, id](int) { order.push_back(id); }, k);
    };
    event += Event<int>::Handler::Callable([&order](int) { order.push_back("first"); }, &key);
    event += Event<int>::Handler::Callable([&order](int) { order.push_back("second"); }, &key);
    event += make("a", &key);
    event += make("b", &key);  // the same lambda expression under the same key: replaces "a"
    event += make("c", &otherKey);
    event.Invoke(0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "b", "c"}));
    EXPECT_TRUE(event.Contains(make("any", &key)));

    // Three of the four entries share this key: first, second and b. Only c, under otherKey,
    // stays.
    event -= Event<int>::Handler::AnyWithKey(&key);
    EXPECT_EQ(event.Count(), 1u) << "removing by key takes every lambda under it";
    event += Event<int>::Handler::AnyWithKey(&otherKey);
    EXPECT_EQ(event.Count(), 1u) << "the key-only form is for removing";
    order.clear();
    event.Invoke(0);
    EXPECT_EQ(order, std::vector<std::string>{"c"});
}

}  // namespace
