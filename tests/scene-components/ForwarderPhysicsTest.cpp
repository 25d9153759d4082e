/*
 * Runs the physics step to check that 3D trigger and collision callbacks reach subscribed handlers
 * with the right object and record. First a kinematic box is driven through a trigger, then a
 * falling crate lands on a floor that is later switched off. Handlers write text lines; Changes
 * returns and clears them, with stays moved into a counter because their number depends on how
 * many steps the overlap lasts.
 */
#include <gtest/gtest.h>

#include <string>

#include "ForwarderFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionStayEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerStayEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using namespace forwardertest;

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
    body->SetIsKinematic(true);
    Frames(1);
    // Thirty moves of 0.2 take the box from x = -3 to 3. The half sizes add up to 0.5 + 0.25 =
    // 0.75, so it overlaps the gate at the seven stops from -0.6 to 0.6.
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
        // A record may come without contact points, and contacts[0] would then not exist; the last
        // normal seen is kept.
        if (c.ContactCount() > 0) normalY = c.contacts[0].normal.y;
        return NameOf(self) + " " + NameOf(c.gameObject);
    };
    crate->AddComponent<OnCollisionEnterEventForwarder>()->AddCollisionEnter(
        Note<decltype(contact), GameObject*, const engine::Collision&>("collision-enter", contact));
    crate->AddComponent<OnCollisionStayEventForwarder>()->AddCollisionStay(
        Note<decltype(contact), GameObject*, const engine::Collision&>("collision-stay", contact));
    crate->AddComponent<OnCollisionExitEventForwarder>()->AddCollisionExit(
        Note<decltype(contact), GameObject*, const engine::Collision&>("collision-exit", contact));
    // Clears the count left by the gate, so the check below measures the crate alone.
    stays = 0;
    Frames(60);
    EXPECT_EQ(Changes(), (Lines{"collision-enter Crate Floor"}));
    EXPECT_GT(stays, 10);
    EXPECT_NEAR(normalY, 1.0f, 1e-3f);
    // Switching the collider off ends the contact without moving either body, and the exit is
    // expected within one frame.
    GameObject::Find("Floor")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Changes(), (Lines{"collision-exit Crate Floor"}));
}

}  // namespace
