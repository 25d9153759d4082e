/*
 * Pins down how handlers are kept, ordered, dropped and bound on forwarders, with the
 * trigger-enter forwarder as the main example. Most events are made by calling OnTriggerEnter by
 * hand with a box that stands too far away to touch the gate, so the lines heard come from those
 * calls alone; one test lets a falling body cause the event. TriggerWrapper stands between a user
 * and a forwarder on another object, and ForwardedEventResponse does so for scene data. A handler
 * must be added before the raise that should reach it.
 */
#include <gtest/gtest.h>

#include "ForwarderFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/frame/Light.h"
#include "scene-components/bindings/ForwardedEventResponse.h"
#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/OnAudioFilterReadEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using namespace forwardertest;

TEST_F(ForwarderTest, SubscriptionsFollowTheSafeActionRules) {
    GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto* forwarder = gate->AddComponent<OnTriggerEnterEventForwarder>();
    auto* other = Box("Other", Vector3(5, 0, 0), Vector3(1, 1, 1))->GetComponent<engine::BoxCollider>();
    // No handler: nothing happens, nothing is said.
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(forwarder->SubscriberCount(), 0);
    EXPECT_TRUE(log.Lines().empty());

    auto name = [](GameObject* s, engine::Collider* o) { return NameOf(s) + " " + NameOf(o); };
    auto first = Note<decltype(name), GameObject*, engine::Collider*>("first", name);
    auto second = Note<decltype(name), GameObject*, engine::Collider*>("second", name);
    // The list goes from first, second to second, first: adding a known handler again moves it and
    // leaves the count at 2.
    forwarder->AddTriggerEnter(first);
    forwarder->AddTriggerEnter(second);
    forwarder->AddTriggerEnter(first);  // once, now at the end
    EXPECT_EQ(forwarder->SubscriberCount(), 2);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "first Gate Other"}));

    // A handler whose target object was destroyed is dropped at the next raise instead of being called.
    auto* owner = GameObject::Create("Owner")->AddComponent<engine::Light>();
    forwarder->AddTriggerEnter(OnTriggerEnterEventForwarder::Handler::Callable(
        [this](GameObject*, engine::Collider*) { heard.push_back("owned"); }, owner, owner));
    EXPECT_EQ(forwarder->SubscriberCount(), 3);
    // Destroyed at once rather than at a later frame, so the target is gone before the raise. That
    // raise is what takes the count from 3 to 2.
    engine::Object::DestroyImmediate(owner->GetGameObject());
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "first Gate Other"}));
    EXPECT_EQ(forwarder->SubscriberCount(), 2);

    // Changes made while the event is raised wait for the end of the raise.
    auto third = Note<decltype(name), GameObject*, engine::Collider*>("third", name);
    // This handler writes no line itself. The list is second, first and this one; after the raise
    // it is second, this one and third. The lambda holds first and third by reference, so both
    // must live until the last raise.
    forwarder->AddTriggerEnter(OnTriggerEnterEventForwarder::Handler::Callable(
        [&](GameObject*, engine::Collider*) {
            forwarder->RemoveTriggerEnter(first);
            forwarder->AddTriggerEnter(third);
        },
        &third));
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "first Gate Other"}));
    // The handler runs again here: first is already gone, and third is added a second time, which
    // keeps it single. So the count below is still 3.
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "third Gate Other"}));

    // Subscriptions survive switching the forwarder off and on.
    forwarder->SetEnabled(false);
    forwarder->SetEnabled(true);
    EXPECT_EQ(forwarder->SubscriberCount(), 3);
}

// A wrapper of a collider that lives on another object, as wrappers' fields allow.
class TriggerWrapper : public engine::Behaviour {
public:
    engine::Ref<engine::Collider> collider;
    // The host is worked out at each add, so collider has to be set before the first handler for
    // the forwarder to land on the collider's object.
    void AddTriggerEnter(const OnTriggerEnterEventForwarder::Handler& h) { triggerEnter.Add(Host(), h); }
    void RemoveTriggerEnter(const OnTriggerEnterEventForwarder::Handler& h) { triggerEnter.Remove(h); }
    OnTriggerEnterEventForwarder* Forwarder() { return triggerEnter.Existing(); }

private:
    // Without a collider the wrapper's own object is the host.
    GameObject* Host() const { return collider ? collider->GetGameObject() : GetGameObject(); }
    ForwardedEvent<OnTriggerEnterEventForwarder> triggerEnter;
};

TEST_F(ForwarderTest, AWrappersForwarderIsMadeOnTheFirstHandlerAndDestroyedWithTheLast) {
    GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto* wrapper = GameObject::Create("Wrapper")->AddComponent<TriggerWrapper>();
    wrapper->collider = gate->GetComponent<engine::BoxCollider>();
    auto* other = Box("Other", Vector3(5, 0, 0), Vector3(1, 1, 1))->GetComponent<engine::BoxCollider>();
    auto name = [](GameObject* s, engine::Collider* o) { return NameOf(s) + " " + NameOf(o); };
    auto a = Note<decltype(name), GameObject*, engine::Collider*>("a", name);
    auto b = Note<decltype(name), GameObject*, engine::Collider*>("b", name);

    wrapper->RemoveTriggerEnter(a);  // nothing to remove from: no forwarder is made
    EXPECT_EQ(gate->GetComponent<OnTriggerEnterEventForwarder>(), nullptr);
    wrapper->AddTriggerEnter(a);
    wrapper->AddTriggerEnter(b);
    auto* made = gate->GetComponent<OnTriggerEnterEventForwarder>();
    ASSERT_NE(made, nullptr);  // on the collider's object, where the engine's callback comes
    EXPECT_EQ(gate->GetComponents<OnTriggerEnterEventForwarder>().size(), 1u);
    EXPECT_EQ(wrapper->GetGameObject()->GetComponent<OnTriggerEnterEventForwarder>(), nullptr);
    made->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"a Gate Other", "b Gate Other"}));

    // b still needs the forwarder, so it stays the same component; only taking b away lets it go.
    wrapper->RemoveTriggerEnter(a);
    EXPECT_EQ(wrapper->Forwarder(), made);
    wrapper->RemoveTriggerEnter(b);
    EXPECT_EQ(wrapper->Forwarder(), nullptr);
    // The wrapper forgets the forwarder at once, but the gate is searched only after a frame, when
    // the destruction has been carried out.
    Frames(1);
    EXPECT_EQ(gate->GetComponent<OnTriggerEnterEventForwarder>(), nullptr);

    // The next handler makes a new one, which the engine's callbacks reach.
    wrapper->AddTriggerEnter(a);
    ASSERT_NE(wrapper->Forwarder(), nullptr);
    wrapper->Forwarder()->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"a Gate Other"}));
}

TEST_F(ForwarderTest, AHandlerAddedOnAnInactiveObjectIsKeptUntilItWakes) {
    GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    gate->SetActive(false);
    auto* forwarder = gate->AddComponent<OnTriggerEnterEventForwarder>();  // no creation call yet
    auto name = [](GameObject* s, engine::Collider* o) { return NameOf(s) + " " + NameOf(o); };
    // The handler passed is a temporary, so the forwarder has to hold its own copy until the body
    // arrives.
    forwarder->AddTriggerEnter(Note<decltype(name), GameObject*, engine::Collider*>("kept", name));
    EXPECT_EQ(forwarder->SubscriberCount(), 1);
    gate->SetActive(true);
    // The lower face starts at 2.75 and the gate's top is at 0.5, so the box falls 2.25 before the
    // overlap begins.
    GameObject* mover = Box("Mover", Vector3(0, 3, 0), Vector3(0.5f, 0.5f, 0.5f));
    mover->AddComponent<engine::Rigidbody>();
    Frames(50);
    EXPECT_EQ(Take(), (Lines{"kept Gate Mover"}));
}

// Scene data binds a forwarder through a response: it answers while enabled; the audio forwarder refuses.
TEST_F(ForwarderTest, AResponseBindsAForwarderWhileItIsEnabled) {
    GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto* forwarder = gate->AddComponent<OnTriggerEnterEventForwarder>();
    auto* response = gate->AddComponent<ForwardedEventResponse>();
    response->forwarder = forwarder;
    int responses = 0;
    response->response.AddListener([&] { ++responses; });
    auto* other = Box("Other", Vector3(5, 0, 0), Vector3(1, 1, 1))->GetComponent<engine::BoxCollider>();
    // forwarder was set after AddComponent returned, so the response binds later; a frame passes
    // before the first raise.
    Frames(1);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(responses, 1);
    response->SetEnabled(false);
    // Unbinding is immediate: the count is read with no frame in between.
    EXPECT_EQ(forwarder->SubscriberCount(), 0);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(responses, 1);
    response->SetEnabled(true);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(responses, 2);
    engine::Object::DestroyImmediate(response);
    EXPECT_EQ(forwarder->SubscriberCount(), 0);

    GameObject* speaker = GameObject::Create("Speaker");
    auto* audio = speaker->AddComponent<ForwardedEventResponse>();
    audio->forwarder = speaker->AddComponent<OnAudioFilterReadEventForwarder>();
    // A second response on the same object with forwarder left unset, for the other warning.
    speaker->AddComponent<ForwardedEventResponse>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Speaker: OnAudioFilterReadEventForwarder cannot be bound"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Speaker: ForwardedEventResponse has no forwarder"));
}

}  // namespace
