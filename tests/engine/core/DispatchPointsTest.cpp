/*
 * Checks which components the engine calls back, and in what order, when the hierarchy changes, 2D
 * contacts are raised, joints break or a controller hits something. A listener component turns
 * each callback into a line of text in one shared log, and a test compares the lines gathered
 * since it last took them with the exact list it expects. The contacts and hits are raised
 * directly by the tests, so no physics simulation has to produce them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Joint.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One log for all listeners, built on first use. It outlives each test, so SetUp has to empty it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Takes every callback that only some components take, and writes down "<object>: <what>".
class Listener : public Behaviour,
                 public ITransformHierarchyHandler,
                 public IPhysics2DHandler,
                 public IJointBreakHandler,
                 public IControllerColliderHitHandler {
public:
    // When set, the first callback destroys the listener's own object from inside the engine's
    // dispatch.
    bool destroyObjectOnHear = false;

    void OnTransformChildrenChanged() override { Hear("children"); }
    void OnTransformParentChanged() override { Hear("parent"); }
    void OnCollisionEnter2D(const Collision2D& c) override { Hear("enter2d " + c.gameObject->name); }
    void OnCollisionStay2D(const Collision2D& c) override { Hear("stay2d " + c.gameObject->name); }
    void OnCollisionExit2D(const Collision2D& c) override { Hear("exit2d " + c.gameObject->name); }
    void OnTriggerEnter2D(Collider2D* o) override { Hear("trigger-enter2d " + o->GetGameObject()->name); }
    void OnTriggerStay2D(Collider2D* o) override { Hear("trigger-stay2d " + o->GetGameObject()->name); }
    void OnTriggerExit2D(Collider2D* o) override { Hear("trigger-exit2d " + o->GetGameObject()->name); }
    void OnJointBreak2D(Joint2D* joint) override { Hear(std::string("joint2d ") + (joint ? "given" : "none")); }
    // The force is cut to a whole number, so 125.0 is written as "125" and the expected lines need
    // no decimals.
    void OnJointBreak(float force) override { Hear("joint " + std::to_string(static_cast<int>(force))); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        Hear("hit " + hit.gameObject->name + " " + std::to_string(static_cast<int>(hit.moveLength)));
    }

private:
    // The line is written first, while the object and its name still exist. The destroy has to
    // stay the last step: it takes this listener with it, so no member may be touched afterwards.
    void Hear(const std::string& what) {
        Heard().push_back(GetGameObject()->name + ": " + what);
        if (destroyObjectOnHear) Object::DestroyImmediate(GetGameObject());
    }
};

class DispatchPointsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Heard().clear();
    }
    // The parent is set before the listener is added. The other way round, each new child would
    // also log its own "parent" line.
    static GameObject* Listening(const char* name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->GetTransform()->SetParent(parent->GetTransform());
        o->AddComponent<Listener>();
        return o;
    }
    // Swapping hands over the lines and leaves the log empty, so each call returns only what was
    // heard since the one before.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Heard());
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(DispatchPointsTest, HierarchyChangesReachTheParentsAndTheMovedSubtree) {
    GameObject* first = Listening("First");
    GameObject* second = Listening("Second");
    GameObject* child = Listening("Child", first);
    Listening("Grandchild", child);
    // Each arrival is heard by the parent it came to (a new object has no listener yet when it is placed).
    EXPECT_EQ(Take(), (Lines{"First: children", "Child: children"}));

    // The expected order is the old parent, the new parent, the moved object and then its
    // descendants. The grandchild hears it too, although its direct parent is the same.
    child->GetTransform()->SetParent(second->GetTransform());
    EXPECT_EQ(Take(), (Lines{"First: children", "Second: children", "Child: parent", "Grandchild: parent"}));
    // A listener switched off hears nothing.
    second->GetComponent<Listener>()->SetEnabled(false);
    child->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"Child: parent", "Grandchild: parent"}));
    second->GetComponent<Listener>()->SetEnabled(true);

    // A child destroyed from under its parent: the parent hears it once the child is gone.
    child->GetTransform()->SetParent(second->GetTransform());
    // Throws away the lines of the move just made, so that the next check sees only the destroy.
    Take();
    Object::Destroy(child);
    EXPECT_EQ(Take(), Lines{});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Second: children"}));

    // A listener may destroy its own object at once while it hears.
    GameObject* leaving = Listening("Leaving", first);
    leaving->GetComponent<Listener>()->destroyObjectOnHear = true;
    Take();
    // Second is told twice: once when Leaving arrives, and again when Leaving destroys itself
    // inside its own "parent" callback. First is told once, for the departure.
    leaving->GetTransform()->SetParent(second->GetTransform());
    EXPECT_EQ(Take(), (Lines{"First: children", "Second: children", "Leaving: parent", "Second: children"}));
    EXPECT_EQ(GameObject::Find("Leaving"), nullptr);
}

TEST_F(DispatchPointsTest, ContactsJointBreaksAndControllerHitsReachTheirObjectsComponents) {
    GameObject* self = Listening("Self");
    auto* collider = self->AddComponent<Collider2D>();
    GameObject* other = GameObject::Create("Other");
    auto* otherCollider = other->AddComponent<Collider2D>();
    // Described from Self's side: collider and gameObject are what was touched, while
    // otherCollider is Self's own.
    Collision2D collision;
    collision.collider = otherCollider;
    collision.otherCollider = collider;
    collision.gameObject = other;
    collision.transform = other->GetTransform();

    Physics2D::RaiseCollision(ContactPhase::Enter, collider, collision);
    Physics2D::RaiseCollision(ContactPhase::Stay, collider, collision);
    Physics2D::RaiseCollision(ContactPhase::Exit, collider, collision);
    Physics2D::RaiseTrigger(ContactPhase::Enter, collider, otherCollider);
    Physics2D::RaiseTrigger(ContactPhase::Stay, collider, otherCollider);
    Physics2D::RaiseTrigger(ContactPhase::Exit, collider, otherCollider);
    // Switched off only after the six calls above, so the seventh must add no line to the list
    // checked below.
    collider->enabled = false;
    Physics2D::RaiseTrigger(ContactPhase::Enter, collider, otherCollider);  // a collider switched off hears nothing
    EXPECT_EQ(Take(),
              (Lines{"Self: enter2d Other", "Self: stay2d Other", "Self: exit2d Other", "Self: trigger-enter2d Other",
                     "Self: trigger-stay2d Other", "Self: trigger-exit2d Other"}));

    // A joint that breaks is heard with its force, then goes at the end of the frame.
    auto* joint = self->AddComponent<Joint>();
    // Breaking calls the listeners at once, before Break returns, but the joint component stays
    // until the next frame has run.
    joint->Break(125.0f);
    auto* joint2d = self->AddComponent<Joint2D>();
    joint2d->Break();
    EXPECT_EQ(Take(), (Lines{"Self: joint 125", "Self: joint2d given"}));
    Frames(1);
    EXPECT_EQ(self->GetComponent<Joint>(), nullptr);
    EXPECT_EQ(self->GetComponent<Joint2D>(), nullptr);

    ControllerColliderHit hit;
    // The listener serves as the controller here: Send reports to the components on that
    // component's object, while hit.gameObject names what was struck. The line therefore starts
    // with "Self" and ends with "Wall 3".
    hit.controller = self->GetComponent<Listener>();
    GameObject* wall = GameObject::Create("Wall");
    hit.collider = wall->AddComponent<BoxCollider>();
    hit.gameObject = wall;
    hit.moveLength = 3.0f;
    hit.Send();
    EXPECT_EQ(Take(), (Lines{"Self: hit Wall 3"}));
}

}  // namespace
