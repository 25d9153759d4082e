/*
 * Exercises components that pass engine callbacks on to lists of handlers. The fixture's Note
 * builds handlers that write a text line into heard, and Take or Changes hands the lines over and
 * clears them, so each check sees only what happened since the one before. Events come from
 * stepped frames, from engine raise calls or from calling the callback by hand. The audio test
 * works apart from this: it raises on a second thread and reports through atomics instead of
 * heard. ComponentForwarder is tested as a lookup across target objects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "SceneComponentsTest.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "scene-components/bindings/ForwardedEventResponse.h"
#include "scene-components/forwarders/ComponentForwarder.h"
#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"
#include "scene-components/forwarders/OnAudioFilterReadEventForwarder.h"
#include "scene-components/forwarders/OnDestroyEventForwarder.h"
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"
#include "scene-components/forwarders/OnTransformParentChangedEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionStayEventForwarder.h"
#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"
#include "scene-components/forwarders/physics/OnJointBreakEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerStayEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionExit2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionStay2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnJointBreak2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerExit2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerStay2DEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using engine::GameObject;
using engine::Vector3;

// A null argument prints as "none", so a callback that passes nothing shows up as a wrong line in
// the comparison rather than a crash.
std::string NameOf(const engine::Object* o) { return o ? o->name : std::string("none"); }
// Chosen for colliders and transforms: they are named by the object they sit on, so a line can be
// compared without knowing the component.
std::string NameOf(const engine::Component* c) { return c && c->GetGameObject() ? c->GetGameObject()->name : "none"; }

// Frames of one physics step each.
class ForwarderTest : public sctest::SceneComponentsTest {
protected:
    // At 0.02 s a frame, Frames(50) is one second of falling. The frame counts and the limits on
    // stays below rest on this length.
    ForwarderTest() { frameSeconds = 0.02; }

    // at is the centre and size the full edge lengths: a floor at y = -0.5 with height 1 has its
    // top at 0. A box is solid unless trigger is passed. No test deletes the object returned.
    static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // A handler that writes "<what> <first argument's object> <further arguments>".
    template <class F, class... Args>
    typename SafeAction<Args...>::Handler Note(const std::string& what, F describe) {
        // Args cannot be worked out from the parameters, so callers spell out the lambda's type
        // and then the event's arguments. what and describe are copied, but a describe that holds
        // locals by reference needs them alive whenever the event is raised, and the captured this
        // ties the handler to the running test.
        return SafeAction<Args...>::Handler::Callable(
            [this, what, describe](Args... args) { heard.push_back(what + " " + describe(args...)); });
    }
    Lines Take() {
        Lines out;
        // The swap leaves heard empty, so a line is checked once and cannot leak into the next
        // comparison.
        out.swap(heard);
        return out;
    }
    // Leaves out the stays, counted in `stays`.
    Lines Changes() {
        Lines out;
        for (const std::string& line : Take()) {
            // The word is looked for in the whole line: "trigger-stay Gate Mover" is counted, and
            // an object with "stay" in its name would be too.
            if (line.find("stay") != std::string::npos) {
                // Adds up over calls; a test that measures a second contact sets it back to 0
                // first.
                ++stays;
                continue;
            }
            out.push_back(line);
        }
        return out;
    }
    // Lines in the order of the calls. There is no lock, so handlers from Note belong to events
    // raised on the test's own thread.
    Lines heard;
    int stays = 0;
};

TEST_F(ForwarderTest, ThreeDTriggersAndContactsReachTheirForwardersWithTheEnginesRecords) {
    GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto trigger = [](GameObject* self, engine::Collider* other) { return NameOf(self) + " " + NameOf(other); };
    gate->AddComponent<OnTriggerEnterEventForwarder>()->AddTriggerEnter(
        Note<decltype(trigger), GameObject*, engine::Collider*>("trigger-enter", trigger));
    gate->AddComponent<OnTriggerStayEventForwarder>()->AddTriggerStay(
        Note<decltype(trigger), GameObject*, engine::Collider*>("trigger-stay", trigger));
    gate->AddComponent<OnTriggerExitEventForwarder>()->AddTriggerExit(
        Note<decltype(trigger), GameObject*, engine::Collider*>("trigger-exit", trigger));
    GameObject* mover = Box("Mover", Vector3(-3, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    auto* body = mover->AddComponent<engine::Rigidbody>();
    // Kinematic, so MovePosition alone moves it; gravity would otherwise pull it below the gate on
    // its way.
    body->SetIsKinematic(true);
    Frames(1);
    // Each move is followed by a frame, so a physics step sees each stop. The box touches the gate
    // while its centre is within 0.5 + 0.25 = 0.75 of 0: moves 12 to 18, at -0.6 to 0.6. One step
    // enters and the rest stay, which leaves room above the limit of 3.
    for (int i = 0; i < 30; ++i) {
        body->MovePosition(body->Position() + Vector3(0.2f, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(Changes(), (Lines{"trigger-enter Gate Mover", "trigger-exit Gate Mover"}));
    EXPECT_GT(stays, 3);

    // A crate falls onto a floor: the contact record names the floor, and its normal points up at the crate.
    Box("Floor", Vector3(10, -0.5f, 0), Vector3(4, 1, 4));
    GameObject* crate = Box("Crate", Vector3(10, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    crate->AddComponent<engine::Rigidbody>();
    float normalY = 0.0f;
    auto contact = [&normalY](GameObject* self, const engine::Collision& c) {
        if (c.ContactCount() > 0) normalY = c.contacts[0].normal.y;
        return NameOf(self) + " " + NameOf(c.gameObject);
    };
    crate->AddComponent<OnCollisionEnterEventForwarder>()->AddCollisionEnter(
        Note<decltype(contact), GameObject*, const engine::Collision&>("collision-enter", contact));
    crate->AddComponent<OnCollisionStayEventForwarder>()->AddCollisionStay(
        Note<decltype(contact), GameObject*, const engine::Collision&>("collision-stay", contact));
    crate->AddComponent<OnCollisionExitEventForwarder>()->AddCollisionExit(
        Note<decltype(contact), GameObject*, const engine::Collision&>("collision-exit", contact));
    // Otherwise the gate's stays would count towards the crate's.
    stays = 0;
    // The crate's lower face starts at 1 - 0.25 = 0.75 over the floor's top at 0. Under a gravity
    // of about 9.8 that fall takes some 0.4 s, or 20 frames, which leaves around 40 for resting.
    Frames(60);
    EXPECT_EQ(Changes(), (Lines{"collision-enter Crate Floor"}));
    EXPECT_GT(stays, 10);
    EXPECT_NEAR(normalY, 1.0f, 1e-3f);
    GameObject::Find("Floor")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Changes(), (Lines{"collision-exit Crate Floor"}));
}

TEST_F(ForwarderTest, TwoDContactsJointBreaksAndControllerHitsReachTheirForwarders) {
    GameObject* self = GameObject::Create("Self");
    auto* collider = self->AddComponent<engine::Collider2D>();
    GameObject* other = GameObject::Create("Other");
    auto* otherCollider = other->AddComponent<engine::Collider2D>();
    auto contact = [](GameObject* s, const engine::Collision2D& c) { return NameOf(s) + " " + NameOf(c.gameObject); };
    auto trigger = [](GameObject* s, engine::Collider2D* o) { return NameOf(s) + " " + NameOf(o); };
    using C = const engine::Collision2D&;
    using T = engine::Collider2D*;
    self->AddComponent<OnCollisionEnter2DEventForwarder>()->AddCollisionEnter2D(
        Note<decltype(contact), GameObject*, C>("enter2d", contact));
    self->AddComponent<OnCollisionStay2DEventForwarder>()->AddCollisionStay2D(
        Note<decltype(contact), GameObject*, C>("stay2d", contact));
    self->AddComponent<OnCollisionExit2DEventForwarder>()->AddCollisionExit2D(
        Note<decltype(contact), GameObject*, C>("exit2d", contact));
    self->AddComponent<OnTriggerEnter2DEventForwarder>()->AddTriggerEnter2D(
        Note<decltype(trigger), GameObject*, T>("trigger-enter2d", trigger));
    self->AddComponent<OnTriggerStay2DEventForwarder>()->AddTriggerStay2D(
        Note<decltype(trigger), GameObject*, T>("trigger-stay2d", trigger));
    self->AddComponent<OnTriggerExit2DEventForwarder>()->AddTriggerExit2D(
        Note<decltype(trigger), GameObject*, T>("trigger-exit2d", trigger));
    // The line carries no joint, so the pointer is kept here to compare with the joint that was
    // broken.
    engine::Joint2D* broken2d = nullptr;
    auto joint2d = [&broken2d](GameObject* s, engine::Joint2D* j) {
        broken2d = j;
        return NameOf(s);
    };
    self->AddComponent<OnJointBreak2DEventForwarder>()->AddJointBreak2D(
        Note<decltype(joint2d), GameObject*, engine::Joint2D*>("joint2d", joint2d));
    auto joint = [](GameObject* s, float force) { return NameOf(s) + " " + std::to_string(static_cast<int>(force)); };
    self->AddComponent<OnJointBreakEventForwarder>()->AddJointBreak(
        Note<decltype(joint), GameObject*, float>("joint", joint));
    auto hit = [](GameObject* s, const engine::ControllerColliderHit& h) {
        return NameOf(s) + " " + NameOf(h.gameObject) + " " + std::to_string(static_cast<int>(h.moveLength));
    };
    self->AddComponent<OnControllerColliderHitEventForwarder>()->AddControllerColliderHit(
        Note<decltype(hit), GameObject*, const engine::ControllerColliderHit&>("hit", hit));

    // Seen from Self: gameObject and collider are the far side, otherCollider is the near one.
    // With gameObject set to the near side, the lines would read "enter2d Self Self".
    engine::Collision2D collision;
    collision.collider = otherCollider;
    collision.otherCollider = collider;
    collision.gameObject = other;
    collision.transform = other->GetTransform();
    using engine::ContactPhase;
    engine::Physics2D::RaiseCollision(ContactPhase::Enter, collider, collision);
    engine::Physics2D::RaiseCollision(ContactPhase::Stay, collider, collision);
    engine::Physics2D::RaiseCollision(ContactPhase::Exit, collider, collision);
    engine::Physics2D::RaiseTrigger(ContactPhase::Enter, collider, otherCollider);
    engine::Physics2D::RaiseTrigger(ContactPhase::Stay, collider, otherCollider);
    engine::Physics2D::RaiseTrigger(ContactPhase::Exit, collider, otherCollider);
    auto* j2 = self->AddComponent<engine::Joint2D>();
    j2->Break();
    self->AddComponent<engine::Joint>()->Break(125.0f);
    engine::ControllerColliderHit h;
    // controller leads Send to Self; without it nothing in the record mentions that object.
    h.controller = collider;
    GameObject* wall = Box("Wall", Vector3(5, 0, 0), Vector3(1, 1, 1));
    h.collider = wall->GetComponent<engine::BoxCollider>();
    h.gameObject = wall;
    h.moveLength = 3.0f;
    h.Send();
    EXPECT_EQ(Take(), (Lines{"enter2d Self Other", "stay2d Self Other", "exit2d Self Other",
                             "trigger-enter2d Self Other", "trigger-stay2d Self Other", "trigger-exit2d Self Other",
                             "joint2d Self", "joint Self 125", "hit Self Wall 3"}));
    EXPECT_EQ(broken2d, j2);
}

TEST_F(ForwarderTest, HierarchyForwardersPassTheTransformAndTheDestroyForwarderRaisesAsItGoes) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    auto transformName = [](engine::Transform* t) { return NameOf(t); };
    engine::Transform* passed = nullptr;
    // Written out instead of using Note, as it also keeps the pointer: the name alone would not
    // prove that the transform is the child's own.
    child->AddComponent<OnTransformParentChangedEventForwarder>()->AddTransformParentChanged(
        OnTransformParentChangedEventForwarder::Handler::Callable([&](engine::Transform* t) {
            passed = t;
            heard.push_back("parent " + transformName(t));
        }));
    parent->AddComponent<OnTransformChildrenChangedEventForwarder>()->AddTransformChildrenChanged(
        Note<decltype(transformName), engine::Transform*>("children", transformName));
    // Both events are raised inside SetParent, the parent's first, with no frame needed.
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_EQ(Take(), (Lines{"children Parent", "parent Child"}));
    EXPECT_EQ(passed, child->GetTransform());

    // Alone, and with its object: raised during the destruction, with the object.
    auto gone = [](GameObject* o) { return NameOf(o); };
    // Two forwarders for two ways to go: this one is destroyed as a component while Parent lives
    // on, the child's goes with its object.
    auto* alone = parent->AddComponent<OnDestroyEventForwarder>();
    alone->AddDestroyEvent(Note<decltype(gone), GameObject*>("destroyed", gone));
    child->AddComponent<OnDestroyEventForwarder>()->AddDestroyEvent(
        Note<decltype(gone), GameObject*>("destroyed", gone));
    // Destroy does not act at once; the line is missing until the next frame carries it out.
    engine::Object::Destroy(alone);
    EXPECT_EQ(Take(), Lines{});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"destroyed Parent"}));
    engine::Object::Destroy(child);
    Frames(1);
    // The object is still readable when the handler runs, then the parent hears that it lost a
    // child. The child's own parent-changed forwarder stays silent.
    EXPECT_EQ(Take(), (Lines{"destroyed Child", "children Parent"}));
}

// Two layers play the same clip and only the second asks for IK, which tells the layer index apart
// from a plain call count.
TEST_F(ForwarderTest, AnimatorMoveAndIKReachTheirForwardersOncePerEvaluation) {
    auto owned = std::make_unique<engine::AnimationClip>();
    // The plain pointer is taken before the move, which leaves owned empty. The runtime then owns
    // the clip, and likewise the controller.
    engine::AnimationClip* clip = owned.get();
    engine::Runtime::Get().Own(std::move(owned));
    clip->name = "Walk";
    clip->length = 1.0f;
    clip->wrapMode = engine::WrapMode::Loop;
    // z rises from 0 to 1 in one second, so three frames of 0.02 s would carry the actor up to
    // 0.06 along z if the animator moved it. The check at the end wants 0.
    clip->SetCurve("", "Transform", "localPosition.z", engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto ownedController = std::make_unique<engine::AnimatorController>();
    engine::AnimatorController* controller = ownedController.get();
    engine::Runtime::Get().Own(std::move(ownedController));
    engine::AnimatorControllerState walk;
    walk.name = "Walk";
    walk.motion = clip;
    engine::AnimatorControllerLayer base;
    base.name = "Base";
    // walk is copied into each layer, so its motion has to be set before this.
    base.states = {walk};
    engine::AnimatorControllerLayer upper;
    upper.name = "Upper";
    upper.iKPass = true;
    upper.states = {walk};
    controller->layers = {base, upper};
    controller->Prepare();
    GameObject* actor = GameObject::Create("Actor");
    auto* animator = actor->AddComponent<engine::Animator>();
    animator->controller = controller;
    animator->applyRootMotion = true;
    auto named = [](GameObject* o) { return NameOf(o); };
    auto layer = [](GameObject* o, int index) { return NameOf(o) + " " + std::to_string(index); };
    actor->AddComponent<OnAnimatorMoveEventForwarder>()->AddAnimatorMove(
        Note<decltype(named), GameObject*>("move", named));
    actor->AddComponent<OnAnimatorIKEventForwarder>()->AddAnimatorIK(
        Note<decltype(layer), GameObject*, int>("ik", layer));
    // Each frame evaluates once and gives a move, then the IK pass of layer 1; layer 0 has no
    // iKPass set and is not heard.
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"move Actor", "ik Actor 1", "move Actor", "ik Actor 1", "move Actor", "ik Actor 1"}));
    // While the move forwarder is there, the animator leaves moving the object to its handlers.
    EXPECT_FLOAT_EQ(actor->GetTransform()->Position().z, 0.0f);
}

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
    forwarder->AddTriggerEnter(first);
    forwarder->AddTriggerEnter(second);
    forwarder->AddTriggerEnter(first);  // once, now at the end
    // A plain append would give 3 handlers and the line "first Gate Other" twice.
    EXPECT_EQ(forwarder->SubscriberCount(), 2);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "first Gate Other"}));

    // A handler whose target object was destroyed is dropped at the next raise instead of being called.
    auto* owner = GameObject::Create("Owner")->AddComponent<engine::Light>();
    forwarder->AddTriggerEnter(OnTriggerEnterEventForwarder::Handler::Callable(
        [this](GameObject*, engine::Collider*) { heard.push_back("owned"); }, owner, owner));
    EXPECT_EQ(forwarder->SubscriberCount(), 3);
    engine::Object::DestroyImmediate(owner->GetGameObject());
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "first Gate Other"}));
    EXPECT_EQ(forwarder->SubscriberCount(), 2);

    // Changes made while the event is raised wait for the end of the raise.
    auto third = Note<decltype(name), GameObject*, engine::Collider*>("third", name);
    // The list is second, first, this handler. If its changes took effect at once, third could
    // already be heard in this raise. It writes no line, and it holds first, third and forwarder
    // by reference.
    forwarder->AddTriggerEnter(OnTriggerEnterEventForwarder::Handler::Callable(
        [&](GameObject*, engine::Collider*) {
            forwarder->RemoveTriggerEnter(first);
            forwarder->AddTriggerEnter(third);
        },
        &third));
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(Take(), (Lines{"second Gate Other", "first Gate Other"}));
    // first is now gone and third stands after the handler. Running again, the handler removes
    // nothing and adds third anew, so three handlers remain.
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
    // Host is asked on each add, so the collider is read then and not when the wrapper is made.
    void AddTriggerEnter(const OnTriggerEnterEventForwarder::Handler& h) { triggerEnter.Add(Host(), h); }
    void RemoveTriggerEnter(const OnTriggerEnterEventForwarder::Handler& h) { triggerEnter.Remove(h); }
    OnTriggerEnterEventForwarder* Forwarder() { return triggerEnter.Existing(); }

private:
    GameObject* Host() const { return collider ? collider->GetGameObject() : GetGameObject(); }
    ForwardedEvent<OnTriggerEnterEventForwarder> triggerEnter;
};

// The wrapper sits on a different object from its collider, so the checks can tell which of the
// two got the forwarder.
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

    wrapper->RemoveTriggerEnter(a);
    EXPECT_EQ(wrapper->Forwarder(), made);
    wrapper->RemoveTriggerEnter(b);
    EXPECT_EQ(wrapper->Forwarder(), nullptr);
    // The wrapper has let go already; the frame gives the destruction time to take the component
    // off the gate.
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
    // Switched off before the component is added, so the handler comes in before the forwarder has
    // been awake.
    gate->SetActive(false);
    auto* forwarder = gate->AddComponent<OnTriggerEnterEventForwarder>();  // no creation call yet
    auto name = [](GameObject* s, engine::Collider* o) { return NameOf(s) + " " + NameOf(o); };
    forwarder->AddTriggerEnter(Note<decltype(name), GameObject*, engine::Collider*>("kept", name));
    EXPECT_EQ(forwarder->SubscriberCount(), 1);
    gate->SetActive(true);
    // The lower face is at 2.75 and the gate's top at 0.5: a fall of 2.25, about 0.7 s at a
    // gravity of 9.8, within the 50 frames of 0.02 s.
    GameObject* mover = Box("Mover", Vector3(0, 3, 0), Vector3(0.5f, 0.5f, 0.5f));
    mover->AddComponent<engine::Rigidbody>();
    Frames(50);
    EXPECT_EQ(Take(), (Lines{"kept Gate Mover"}));
}

// The audio thread raises while the main thread adds and removes handlers: once a removal returns, that handler
// is never called again, and handlers change the samples in place.
TEST_F(ForwarderTest, TheAudioForwarderRaisesOnTheAudioThreadUnderItsLock) {
    GameObject* speaker = GameObject::Create("Speaker");
    auto* forwarder = speaker->AddComponent<OnAudioFilterReadEventForwarder>();
    auto chain = std::make_shared<engine::AudioFilterChain>();
    chain->Set({{forwarder, forwarder}});

    // All ones, so one halving gives 0.5; two calls would give 0.25. The first and last samples
    // show that both ends of the block were reached.
    std::vector<float> samples(64, 1.0f);
    std::atomic<int> halved{0};
    std::atomic<bool> removed{false};
    std::atomic<int> callsAfterRemoval{0};
    std::atomic<GameObject*> sender{nullptr};
    std::atomic<int> channels{0};
    // The handler runs on the test's thread first and on the audio thread later, hence the atomics
    // for what it reports.
    auto halve = OnAudioFilterReadEventForwarder::Handler::Callable([&](GameObject* o, std::span<float> data, int c) {
        if (removed.load()) ++callsAfterRemoval;
        for (float& s : data) s *= 0.5f;
        sender = o;
        channels = c;
        ++halved;
    });
    forwarder->AddAudioFilterRead(halve);
    chain->Process(samples.data(), static_cast<int>(samples.size()), 2);
    EXPECT_EQ(samples[0], 0.5f);
    EXPECT_EQ(samples[63], 0.5f);
    EXPECT_EQ(sender.load(), speaker);
    EXPECT_EQ(channels.load(), 2);

    std::atomic<bool> stop{false};
    std::atomic<int> pieces{0};
    std::thread audio([&] {
        std::vector<float> buffer(512, 0.25f);
        while (!stop.load()) {
            chain->Process(buffer.data(), static_cast<int>(buffer.size()), 2);
            // Counted after Process returns, so a piece counted is a piece finished.
            ++pieces;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // An empty handler: the adding and removing is what matters, as it changes the list while
        // the other thread raises. The pointer differs on each pass, from 1 to 2000, and is just a
        // value that nothing here reads through.
        auto extra = OnAudioFilterReadEventForwarder::Handler::Callable([](GameObject*, std::span<float>, int) {},
                                                                        reinterpret_cast<const void*>(i + 1));
        forwarder->AddAudioFilterRead(extra);
        forwarder->RemoveAudioFilterRead(extra);
    }
    // The order matters. With the flag set first, a call made before the removal took hold would
    // be counted, though it is allowed.
    forwarder->RemoveAudioFilterRead(halve);
    removed = true;
    // The wait is for fifty more finished pieces: one may have been under way already, the other
    // 49 start after the flag is set, each a chance for a late call to show.
    const int piecesAtRemoval = pieces.load();
    while (pieces.load() < piecesAtRemoval + 50) std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_EQ(callsAfterRemoval.load(), 0);
    EXPECT_EQ(forwarder->SubscriberCount(), 0);
    // Empties the chain while the forwarder still exists, so it does not keep a pointer to it.
    chain->Set({});
}

TEST_F(ForwarderTest, AComponentForwarderAnswersForItsTargetsInOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<engine::Light>();
    b->AddComponent<engine::Light>();
    GameObject* c = GameObject::Create("C");
    auto* cLight = c->AddComponent<engine::Light>();
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<engine::Light>();
    auto* forwarder = GameObject::Create("Forwarder")->AddComponent<ComponentForwarder>();
    // One entry of each kind: null, one about to be destroyed, one without a light, one with two
    // and one with a single light. The first three are passed over.
    forwarder->ForwardingTargets = {nullptr, gone, a, b, c};
    // Destroyed after it was listed, so the list holds an entry whose object is gone.
    engine::Object::DestroyImmediate(gone);

    auto lights = b->GetComponents<engine::Light>();
    // a has no light, so the search goes on to b and takes the first of its two.
    EXPECT_EQ(forwarder->ForwardComponent<engine::Light>(), lights[0]);
    const engine::TypeInfo* behaviour = engine::TypeRegistry::Get().Find(typeid(engine::Behaviour));
    EXPECT_EQ(forwarder->ForwardComponent(behaviour), lights[0]);  // a base type finds it too
    EXPECT_EQ(forwarder->ForwardComponent<engine::MeshFilter>(), nullptr);
    EXPECT_EQ(forwarder->ForwardComponent(nullptr), nullptr);
    // Grouped by target in list order, then in the order of the components on each: both of b's,
    // then c's.
    EXPECT_EQ(forwarder->ForwardComponents<engine::Light>(),
              (std::vector<engine::Light*>{lights[0], lights[1], cLight}));
    EXPECT_TRUE(forwarder->ForwardComponents<engine::MeshFilter>().empty());
}

// Scene data binds a forwarder through a response: it answers while enabled; the audio forwarder refuses.
TEST_F(ForwarderTest, AResponseBindsAForwarderWhileItIsEnabled) {
    GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto* forwarder = gate->AddComponent<OnTriggerEnterEventForwarder>();
    auto* response = gate->AddComponent<ForwardedEventResponse>();
    // Set after AddComponent, so the response cannot have bound to it yet; one frame runs before
    // the first raise.
    response->forwarder = forwarder;
    int responses = 0;
    response->response.AddListener([&] { ++responses; });
    auto* other = Box("Other", Vector3(5, 0, 0), Vector3(1, 1, 1))->GetComponent<engine::BoxCollider>();
    Frames(1);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(responses, 1);
    response->SetEnabled(false);
    // No frame runs between the switch and the count, so unbinding happens inside SetEnabled.
    EXPECT_EQ(forwarder->SubscriberCount(), 0);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(responses, 1);
    response->SetEnabled(true);
    forwarder->OnTriggerEnter(other);
    EXPECT_EQ(responses, 2);
    // A destroyed response must not leave its handler behind, or a later raise would call into it.
    engine::Object::DestroyImmediate(response);
    EXPECT_EQ(forwarder->SubscriberCount(), 0);

    GameObject* speaker = GameObject::Create("Speaker");
    auto* audio = speaker->AddComponent<ForwardedEventResponse>();
    audio->forwarder = speaker->AddComponent<OnAudioFilterReadEventForwarder>();
    // A second response without a forwarder brings the other warning in the same frame.
    speaker->AddComponent<ForwardedEventResponse>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Speaker: OnAudioFilterReadEventForwarder cannot be bound"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Speaker: ForwardedEventResponse has no forwarder"));
}

}  // namespace
