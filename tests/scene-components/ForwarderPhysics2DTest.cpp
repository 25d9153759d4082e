/*
 * Checks that 2D contacts, 2D triggers, joint breaks and controller hits raised on one object
 * reach the handlers subscribed there. Each forwarder on Self gets a handler from Note that adds a
 * text line when called, so the one list compared near the end covers the order of all nine events
 * as well as their arguments. Nothing is simulated: the test fills the records itself and raises
 * each event directly, with no frame run in between. The forwarders must be added and subscribed
 * before the raises.
 */
#include <gtest/gtest.h>

#include <string>

#include "ForwarderFixture.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Joint.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"
#include "scene-components/forwarders/physics/OnJointBreakEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionExit2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionStay2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnJointBreak2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerExit2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerStay2DEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using namespace forwardertest;

TEST_F(ForwarderTest, TwoDContactsJointBreaksAndControllerHitsReachTheirForwarders) {
    GameObject* self = GameObject::Create("Self");
    auto* collider = self->AddComponent<engine::Collider2D>();
    GameObject* other = GameObject::Create("Other");
    auto* otherCollider = other->AddComponent<engine::Collider2D>();
    // The first name comes from the object the forwarder passes, the second from the record, so
    // swapped sides would read "Other Self".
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
    // Set by the handler, since the text line names only the object and could not tell one joint
    // from another. It has to outlive Break, as the lambda holds it by reference.
    engine::Joint2D* broken2d = nullptr;
    auto joint2d = [&broken2d](GameObject* s, engine::Joint2D* j) {
        broken2d = j;
        return NameOf(s);
    };
    self->AddComponent<OnJointBreak2DEventForwarder>()->AddJointBreak2D(
        Note<decltype(joint2d), GameObject*, engine::Joint2D*>("joint2d", joint2d));
    // The cast drops the decimals that std::to_string prints for a float: 125.0f gives "125", not
    // "125.000000".
    auto joint = [](GameObject* s, float force) { return NameOf(s) + " " + std::to_string(static_cast<int>(force)); };
    self->AddComponent<OnJointBreakEventForwarder>()->AddJointBreak(
        Note<decltype(joint), GameObject*, float>("joint", joint));
    auto hit = [](GameObject* s, const engine::ControllerColliderHit& h) {
        return NameOf(s) + " " + NameOf(h.gameObject) + " " + std::to_string(static_cast<int>(h.moveLength));
    };
    self->AddComponent<OnControllerColliderHitEventForwarder>()->AddControllerColliderHit(
        Note<decltype(hit), GameObject*, const engine::ControllerColliderHit&>("hit", hit));

    // The record is written from Self's side: collider and gameObject name the object touched,
    // otherCollider is Self's own. One record serves the three phases, so only the phase passed
    // decides which forwarder answers.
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
    // controller is the one field that ties the hit to Self, as collider and gameObject name the
    // wall. It must be set before Send for "hit Self Wall 3" to appear.
    h.controller = collider;
    GameObject* wall = Box("Wall", Vector3(5, 0, 0), Vector3(1, 1, 1));
    h.collider = wall->GetComponent<engine::BoxCollider>();
    h.gameObject = wall;
    h.moveLength = 3.0f;
    h.Send();
    // Stays are wanted here, so the lines are taken whole; a missing, doubled or misplaced call
    // fails the comparison.
    EXPECT_EQ(Take(), (Lines{"enter2d Self Other", "stay2d Self Other", "exit2d Self Other",
                             "trigger-enter2d Self Other", "trigger-stay2d Self Other", "trigger-exit2d Self Other",
                             "joint2d Self", "joint Self 125", "hit Self Wall 3"}));
    EXPECT_EQ(broken2d, j2);
}

}  // namespace
