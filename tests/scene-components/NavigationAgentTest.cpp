#include <gtest/gtest.h>

#include <optional>

#include "SceneComponentsTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/navigation/ManualNavMeshAgent.h"
#include "scene-components/navigation/TransformLock.h"
#include "scene-components/navigation/WalkToDestination.h"

namespace {

using CorvaneCore::ManualNavMeshAgent;
using CorvaneCore::Identifiable::ControlledTransform;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Frames of half a second over a 10 x 10 floor (top at y 0) with a block in its middle (x 4..6, z 4..6).
class NavigationAgentTest : public sctest::SceneComponentsTest {
protected:
    NavigationAgentTest() { frameSeconds = 0.5; }
    void SetUp() override {
        SceneComponentsTest::SetUp();
        engine::Time::SetMaximumDeltaTime(1.0f);  // frames of half a second are taken whole
        Box("Floor", {5, -0.5f, 5}, {10, 1, 10});
        Box("Block", {5, 0.5f, 5}, {2, 1, 2});
        engine::NavMeshBuildSettings settings;
        settings.agentRadius = 0.25f;
        settings.agentHeight = 1.0f;
        settings.voxelSize = 0.1f;
        ASSERT_TRUE(engine::NavigationSystem::Get().Build(settings));
    }
    static void Box(const char* name, const Vector3& center, const Vector3& size) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(center);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
    // A walker at `at` facing +z, its agent at speed 2, its manual agent moving its controlled transform, all made
    // while the object sleeps. `kinematicBody` puts a kinematic rigid body under the controlled transform.
    ManualNavMeshAgent* Walker(const Vector3& at, float angularSpeed = 720.0f, bool kinematicBody = false) {
        GameObject* o = GameObject::Create("Walker");
        o->GetTransform()->SetPosition(at);
        o->SetActive(false);
        agent = o->AddComponent<engine::NavMeshAgent>();
        agent->speed = 2.0f;
        agent->angularSpeed = angularSpeed;
        auto* controlled = o->AddComponent<ControlledTransform>();
        if (kinematicBody) {
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            controlled->rigidbody = body;
        }
        auto* manual = o->AddComponent<ManualNavMeshAgent>();
        manual->controlledTransform = controlled;
        manual->navMeshAgent = agent;
        o->SetActive(true);
        return manual;
    }
    engine::NavMeshAgent* agent = nullptr;
};

// Speed 2 and a frame of 0.5 s: one unit along the facing after the turn, and the agent is put where the object
// went; a step when the agent's next position is where the object is changes nothing.
TEST_F(NavigationAgentTest, MoveStepsAlongTheFacingAndResynchronises) {
    ManualNavMeshAgent* walker = Walker({1, 0, 1});
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_FALSE(agent->updateRotation);
    ASSERT_TRUE(walker->TrySetDestination({1, 0, 9}));
    Frames(1);  // the agent simulates ahead; the object stays
    EXPECT_EQ(walker->Position(), Vector3(1, 0, 1));
    ASSERT_NE(walker->DeltaPosition(), Vector3::Zero());

    walker->Move();
    // One unit ahead (looking at the mesh's surface, a few hundredths above the floor, tilts it a little).
    EXPECT_NEAR(Vector3::Distance(walker->Position(), {1, 0, 1}), 1.0f, 1e-4f);
    EXPECT_NEAR(walker->Position().z, 2.0f, 2e-3f);
    EXPECT_NEAR(walker->Position().x, 1.0f, 1e-4f);
    // The agent is put there.
    EXPECT_LT(Vector3::Distance(agent->NextPosition(), walker->Position()), 1e-3f);

    walker->controlledTransform->SetPosition(agent->NextPosition());
    const Vector3 before = walker->Position();
    const Quaternion facing = walker->controlledTransform->Rotation();
    walker->Move();  // the agent stands where the object is
    EXPECT_EQ(walker->Position(), before);
    EXPECT_TRUE(walker->controlledTransform->Rotation() == facing);
}

// A turn is at most the angular speed x the frame time, and the step follows the facing after it, not the path.
TEST_F(NavigationAgentTest, TurnsAtMostItsAngularSpeedThenDrivesAlongItsFacing) {
    ManualNavMeshAgent* walker = Walker({1, 0, 1}, 90.0f);
    walker->controlledTransform->SetRotation(Quaternion::Euler({0, 90, 0}));  // facing +x
    ASSERT_TRUE(walker->TrySetDestination({1, 0, 3}));                        // straight along +z
    Frames(1);
    walker->Move();
    // 45 degrees of the 90 towards +z, then a unit along that facing.
    EXPECT_NEAR(Quaternion::Angle(walker->controlledTransform->Rotation(), Quaternion::Identity()), 45.0f, 0.5f);
    EXPECT_NEAR(walker->Position().x, 1.0f + 0.7071f, 1e-3f);
    EXPECT_NEAR(walker->Position().z, 1.0f + 0.7071f, 1e-3f);
}

// Arrival is judged in the horizontal plane only.
TEST_F(NavigationAgentTest, ArrivalIgnoresHeight) {
    ManualNavMeshAgent* walker = Walker({1, 0, 1});
    walker->SetStoppingDistance(0.5f);
    ASSERT_TRUE(walker->TrySetDestination({1, 0, 3}));
    EXPECT_FALSE(walker->IsDestinationReached());
    walker->controlledTransform->SetPosition({1.3f, 10, 3.3f});
    EXPECT_TRUE(walker->IsDestinationReached());
    walker->controlledTransform->SetPosition({1.4f, 0, 3.4f});
    EXPECT_FALSE(walker->IsDestinationReached());
}

// The walker of the developers' scene goes round the block to the far side and stops there; validation names
// what is missing.
TEST_F(NavigationAgentTest, WalkRoundTheBlockToTheDestination) {
    ManualNavMeshAgent* walker = Walker({5, 0, 1});
    walker->SetStoppingDistance(0.3f);
    auto* walk = walker->GetGameObject()->AddComponent<CorvaneCore::WalkToDestination>();
    walk->agent = walker;
    walk->destination = {5, 0, 9};
    bool inBlock = false;
    for (int i = 0; i < 40 && !walk->Arrived(); ++i) {
        Frames(1);
        const Vector3 p = walker->Position();
        inBlock = inBlock || (p.x > 4.0f && p.x < 6.0f && p.z > 4.0f && p.z < 6.0f);
    }
    EXPECT_TRUE(walk->Arrived());
    EXPECT_FALSE(inBlock);
    EXPECT_NEAR(walker->Position().z, 9.0f, 0.35f);

    auto* bare = GameObject::Create("Bare")->AddComponent<ManualNavMeshAgent>();
    ASSERT_TRUE(bare->ErrorCheck(std::nullopt));
    EXPECT_EQ(*bare->ErrorCheck(std::nullopt), "Missing Nav Mesh Agent\nMissing Controlled Transform");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Bare': Missing Nav Mesh Agent; Missing Controlled Transform"));
    bare->Move();  // harmless
    EXPECT_FALSE(walker->ErrorCheck(std::nullopt));
}

// Every move passes through the controlled transform: with a body under it that may take interpolated moves, a
// MoveTo is the body's move, taken at the next physics step, a turn likewise, and a warp is there at once; without
// interpolation a walk step moves the body at once.
TEST_F(NavigationAgentTest, MovesGoThroughTheControlledTransform) {
    ManualNavMeshAgent* walker = Walker({1, 0, 1}, 720.0f, true);
    walker->controlledTransform->allowRigidbodyInterpolation = true;
    engine::Transform* transform = walker->GetTransform();

    walker->MoveTo({1, 0, 2});
    EXPECT_EQ(transform->Position(), Vector3(1, 0, 1));  // asked of the body, not set on the transform
    walker->RotateTo(Quaternion::Euler({0, 90, 0}));
    EXPECT_TRUE(transform->Rotation() == Quaternion::Identity());
    Frames(1);
    EXPECT_EQ(transform->Position(), Vector3(1, 0, 2));
    EXPECT_TRUE(transform->Rotation() == Quaternion::Euler({0, 90, 0}));

    walker->WarpPosition({2, 0, 2});
    EXPECT_EQ(transform->Position(), Vector3(2, 0, 2));
    EXPECT_NEAR(agent->NextPosition().x, 2.0f, 1e-3f);  // on the mesh's surface, a few hundredths up
    EXPECT_NEAR(agent->NextPosition().z, 2.0f, 1e-3f);

    // Without interpolation an ordinary move is the body's pose at once, so a walk step lands in the same call.
    walker->controlledTransform->allowRigidbodyInterpolation = false;
    ASSERT_TRUE(walker->TrySetDestination({2, 0, 3.5f}));
    Frames(1);
    walker->Move();
    EXPECT_NEAR(transform->Position().z, 3.0f, 2e-3f);
    EXPECT_EQ(walker->controlledTransform->Rigidbody()->Position(), transform->Position());
    EXPECT_FALSE(walker->ErrorCheck(std::nullopt));
}

// Without a controlled transform the agent still plans but nothing moves, and its creation says what is missing.
TEST_F(NavigationAgentTest, WithoutAControlledTransformItPlansMovesNothingAndSaysSo) {
    GameObject* o = GameObject::Create("Loose Walker");
    o->GetTransform()->SetPosition({1, 0, 1});
    o->SetActive(false);
    auto* navAgent = o->AddComponent<engine::NavMeshAgent>();
    navAgent->speed = 2.0f;
    auto* manual = o->AddComponent<ManualNavMeshAgent>();
    manual->navMeshAgent = navAgent;
    o->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ManualNavMeshAgent on 'Loose Walker': Missing Controlled "
                                                      "Transform"));
    EXPECT_FALSE(navAgent->updatePosition);

    EXPECT_TRUE(manual->TrySetDestination({1, 0, 9}));
    Frames(1);
    manual->Move();
    manual->MoveTo({3, 0, 3});
    manual->WarpPosition({3, 0, 3});
    manual->RotateTowards({1, 0, 0});
    EXPECT_EQ(o->GetTransform()->Position(), Vector3(1, 0, 1));
    EXPECT_TRUE(o->GetTransform()->Rotation() == Quaternion::Identity());
}

class TransformLockTest : public sctest::SceneComponentsTest {};

// A rotation lock alone leaves the position free; a local lock holds against the parent's moves; a position
// lock cleared and set again locks to the new value.
TEST_F(TransformLockTest, LocksHoldWhatTheyLock) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* lock = child->AddComponent<TransformLock>();

    const Quaternion turned = Quaternion::Euler({0, 30, 0});
    lock->SetTargetRotation(turned);
    child->GetTransform()->SetPosition({3, 0, 0});
    child->GetTransform()->SetRotation(Quaternion::Identity());
    Frames(1);
    EXPECT_TRUE(child->GetTransform()->Rotation() == turned);
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(3, 0, 0));
    EXPECT_EQ(lock->Position(), Vector3(3, 0, 0));  // no position lock: the object's own

    lock->SetTargetRotation(std::nullopt);
    lock->localSpace = true;
    lock->SetTargetPosition(Vector3(1, 0, 0));
    parent->GetTransform()->SetPosition({0, 0, 5});
    Frames(1);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(1, 0, 5));

    lock->SetTargetPosition(std::nullopt);
    EXPECT_FALSE(lock->TargetPosition());
    EXPECT_EQ(lock->targetPosition, Vector3(1, 0, 0));  // the old value is kept
    lock->SetTargetPosition(Vector3(2, 0, 0));
    lock->lateUpdate = true;
    child->GetTransform()->SetLocalPosition({9, 9, 9});
    Frames(1);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(2, 0, 0));

    lock->SetEnabled(false);
    child->GetTransform()->SetLocalPosition({9, 9, 9});
    Frames(1);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(9, 9, 9));
}

// On an object with a controlled transform the lock pins through it: a body under it is put on the locked pose at
// once (a warp, even where ordinary moves would be interpolated), and an interpolated move away is undone.
TEST_F(TransformLockTest, PinsABodyThroughTheControlledTransform) {
    GameObject* o = GameObject::Create("Pinned");
    o->SetActive(false);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* controlled = o->AddComponent<ControlledTransform>();
    controlled->rigidbody = body;
    controlled->allowRigidbodyInterpolation = true;
    auto* lock = o->AddComponent<TransformLock>();
    o->SetActive(true);
    Frames(1);

    const Quaternion turned = Quaternion::Euler({0, 45, 0});
    lock->SetTargetPosition(Vector3(2, 1, 0));
    lock->SetTargetRotation(turned);
    lock->Apply();
    EXPECT_EQ(body->Position(), Vector3(2, 1, 0));
    EXPECT_TRUE(body->Rotation() == turned);
    EXPECT_EQ(o->GetTransform()->Position(), Vector3(2, 1, 0));

    controlled->SetPosition({5, 1, 0});  // an interpolated move away, taken at the physics step
    Frames(1);
    EXPECT_EQ(controlled->Position(), Vector3(2, 1, 0));
}

}  // namespace
