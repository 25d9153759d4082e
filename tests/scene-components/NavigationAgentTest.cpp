#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "scene-components/navigation/ManualNavMeshAgent.h"
#include "scene-components/navigation/TransformLock.h"
#include "scene-components/navigation/WalkToDestination.h"
#include "SceneComponentsTest.h"

namespace {

using CorvaneCore::ManualNavMeshAgent;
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
    // A walker at `at` facing +z, its agent at speed 2, its manual agent made while the object sleeps.
    ManualNavMeshAgent* Walker(const Vector3& at, float angularSpeed = 720.0f) {
        GameObject* o = GameObject::Create("Walker");
        o->GetTransform()->SetPosition(at);
        o->SetActive(false);
        agent = o->AddComponent<engine::NavMeshAgent>();
        agent->speed = 2.0f;
        agent->angularSpeed = angularSpeed;
        auto* manual = o->AddComponent<ManualNavMeshAgent>();
        manual->controlledTransform = o->GetTransform();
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
    ASSERT_TRUE(walker->TrySetDestination({1, 0, 3}));  // straight along +z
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
    bare->Move();  // harmless
    EXPECT_FALSE(walker->ErrorCheck(std::nullopt));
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

}  // namespace
