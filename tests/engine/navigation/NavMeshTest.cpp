#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::NavigationSystem;
using engine::NavMeshAgent;
using engine::NavMeshBuildSettings;
using engine::NavMeshPathStatus;
using engine::Vector3;

namespace {

// A 10 x 10 floor (top at y 0) with a wall across its middle: 6 wide (x 2..8), 1 high, 1 deep (z 4.5..5.5).
class NavMeshTest : public testsupport::EngineTest {
protected:
    static GameObject* Box(const char* name, const Vector3& center, const Vector3& size) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    static NavMeshBuildSettings Settings() {
        NavMeshBuildSettings s;
        s.agentRadius = 0.25f;
        s.agentHeight = 1.0f;
        s.voxelSize = 0.1f;
        return s;
    }
    void MakeLevel() {
        Box("Floor", {5, -0.5f, 5}, {10, 1, 10});
        Box("Wall", {5, 0.5f, 5}, {6, 1, 1});
    }
    // Whether the segment a-b passes through the wall's footprint (x 2..8, z 4.5..5.5), sampled finely.
    static bool CrossesWall(const Vector3& a, const Vector3& b) {
        for (int i = 0; i <= 200; ++i) {
            const Vector3 p = Vector3::Lerp(a, b, i / 200.0f);
            if (p.x > 2.0f && p.x < 8.0f && p.z > 4.5f && p.z < 5.5f) return true;
        }
        return false;
    }
};

TEST_F(NavMeshTest, APathAcrossTheLevelGoesRoundTheWall) {
    MakeLevel();
    Box("Platform", {8.5f, 0.5f, 1.5f}, {3, 1, 3});  // x 7..10, z 0..3: its top is out of reach
    NavigationSystem& navigation = NavigationSystem::Get();
    ASSERT_TRUE(navigation.Build(Settings()));
    EXPECT_GT(navigation.Mesh()->PolygonCount(), 0);

    const engine::NavMeshPath path = navigation.CalculatePath({5, 0, 1}, {5, 0, 9});
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);  // it has to turn at the wall's end
    EXPECT_NEAR(path.corners.front().x, 5.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 9.0f, 0.05f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i])) << "segment " << i;
    // Round either end of the wall: at least to x 2 or 8 and back, so clearly longer than the straight 8 units.
    EXPECT_GT(path.Length(), 10.0f);

    // The platform's top is a walkable island no path reaches: the path ends beside it.
    const engine::NavMeshPath toTop = navigation.CalculatePath({5, 0, 1}, {8.5f, 1, 1.5f});
    EXPECT_EQ(toTop.status, NavMeshPathStatus::PathPartial);
    // Far outside the level there is nothing to reach.
    EXPECT_EQ(navigation.CalculatePath({5, 0, 1}, {50, 0, 50}).status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshTest, WhatCountsAsWalkableGeometry) {
    MakeLevel();
    // A trigger, a body's collider and an object on a left-out layer are not geometry; a sphere counts as its box.
    Box("Trigger", {5, 0.5f, 8}, {1, 1, 1})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Crate", {5, 0.5f, 2}, {1, 1, 1})->AddComponent<engine::Rigidbody>();
    GameObject* layered = Box("OtherLayer", {2, 0.5f, 2}, {1, 1, 1});
    layered->SetLayer(5);
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({8, 0.5f, 8});
    ball->AddComponent<engine::SphereCollider>();

    NavMeshBuildSettings settings = Settings();
    settings.layerMask = ~(1 << 5);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    NavigationSystem::CollectWalkableGeometry(settings.layerMask, vertices, triangles);
    EXPECT_EQ(vertices.size(), 3u * 8u);  // floor, wall, ball
    EXPECT_EQ(triangles.size(), 3u * 36u);
    // Every box's top faces up and its bottom down, as the walkable test needs.
    int up = 0, down = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const Vector3 n = Vector3::Cross(vertices[triangles[t + 1]] - vertices[triangles[t]],
                                         vertices[triangles[t + 2]] - vertices[triangles[t]]);
        if (n.Normalized().y > 0.99f) ++up;
        if (n.Normalized().y < -0.99f) ++down;
    }
    EXPECT_EQ(up, 6);
    EXPECT_EQ(down, 6);

    // With nothing walkable there is no mesh, and the reason is logged.
    NavMeshBuildSettings none = Settings();
    none.layerMask = 1 << 7;
    EXPECT_FALSE(NavigationSystem::Get().Build(none));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No navigation mesh was built"));
}

TEST_F(NavMeshTest, AnAgentWalksRoundTheWallAndStopsAtItsStoppingDistance) {
    MakeLevel();
    ASSERT_TRUE(NavigationSystem::Get().Build(Settings()));
    GameObject* walker = GameObject::Create("Walker");
    walker->GetTransform()->SetPosition({5, 0, 1});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 3.0f;
    agent->stoppingDistance = 0.5f;

    ASSERT_TRUE(agent->SetDestination({5, 0, 9}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent->RemainingDistance(), 10.0f);
    Vector3 last = walker->GetTransform()->Position();
    float fastest = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        const Vector3 now = walker->GetTransform()->Position();
        ASSERT_FALSE(CrossesWall(last, now)) << "frame " << frame;
        fastest = std::max(fastest, Vector3::Distance(last, now) * 60.0f);
        last = now;
    }
    const float left = Vector3::Distance(walker->GetTransform()->Position(), {5, 0, 9});
    EXPECT_LE(left, 0.5f + 0.01f);
    EXPECT_GT(left, 0.4f);  // it stopped at its distance, not on the point
    EXPECT_LE(fastest, 3.0f + 0.01f);
    EXPECT_GT(fastest, 2.9f);
    EXPECT_EQ(agent->Velocity(), Vector3::Zero());
    EXPECT_EQ(agent->NextPosition(), walker->GetTransform()->Position());
    // It faces where it last went: towards the destination, round the wall's end.
    EXPECT_GT(walker->GetTransform()->Forward().z, 0.5f);

    // Off the mesh there is no path, and the agent says why once.
    EXPECT_FALSE(agent->SetDestination({50, 0, 50}));
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavMeshTest, WithMovingLeftToAScriptTheAgentOnlySimulatesItsPosition) {
    MakeLevel();
    ASSERT_TRUE(NavigationSystem::Get().Build(Settings()));
    GameObject* walker = GameObject::Create("Walker");
    walker->GetTransform()->SetPosition({1, 0, 1});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->acceleration = 1000.0f;
    agent->speed = 2.0f;
    ASSERT_TRUE(agent->SetDestination({1, 0, 9}));  // straight along x 1, clear of the wall

    Frames(30);
    EXPECT_EQ(walker->GetTransform()->Position(), Vector3(1, 0, 1));  // the object stays where the script left it
    EXPECT_EQ(walker->GetTransform()->Rotation(), engine::Quaternion::Identity());
    EXPECT_NEAR(agent->NextPosition().z, 1.0f + 2.0f * 0.5f, 0.05f);  // half a second at 2 units a second

    // The script moves the object half-way and puts the agent there: it goes on from that point.
    walker->GetTransform()->SetPosition({1, 0, 1.5f});
    agent->SetNextPosition(walker->GetTransform()->Position());
    EXPECT_NEAR(agent->NextPosition().z, 1.5f, 0.01f);
    Frames(1);
    EXPECT_NEAR(agent->NextPosition().z, 1.5f + 2.0f / 60.0f, 0.01f);
    // Through a wall the simulated position stops where the mesh ends.
    agent->SetNextPosition({1, 0, 50});
    EXPECT_LT(agent->NextPosition().z, 10.0f);
}

TEST_F(NavMeshTest, ASceneWithASurfaceHasItsMeshBeforeItsFirstFrame) {
    struct Goer : engine::Behaviour {
        bool found = false;
        void Start() override { found = GetComponent<NavMeshAgent>()->SetDestination({5, 0, 9}); }
    };
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["Level"] = [](engine::Scene& scene) {
        // The surface comes first: the floor and the wall are made after it.
        testsupport::BuildObject(scene, "Navigation")->AddComponent<engine::NavMeshSurface>()->settings = Settings();
        GameObject* floor = testsupport::BuildObject(scene, "Floor");
        floor->GetTransform()->SetPosition({5, -0.5f, 5});
        floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        GameObject* walker = testsupport::BuildObject(scene, "Walker");
        walker->GetTransform()->SetPosition({5, 0, 1});
        walker->AddComponent<NavMeshAgent>();
        walker->AddComponent<Goer>();
    };
    engine::Scenes::SetSource(source);
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Level"));
    Frames(1);
    GameObject* walker = GameObject::Find("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->GetComponent<Goer>()->found);
    EXPECT_GT(walker->GetTransform()->Position().z, 1.0f);
}

}  // namespace
