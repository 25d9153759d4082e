/*
 * Tests ray queries against small scenes whose distances can be worked out by hand. The first
 * tests cover what a single cast or a cast for every hit returns; the next ones change transforms,
 * shapes and layers between casts and expect the very next query to see it. The last three deal
 * with answers kept from earlier casts: when one may be reused, when it must be cast again and
 * when it is dropped. Those read counters of PhysicsWorld, so the number and order of queries
 * matter there as much as their results.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using physicstest::AddBody;
using physicstest::MakeBox;
using physicstest::PhysicsTest;

namespace {
constexpr float INF = std::numeric_limits<float>::infinity();

// A wall of two triangles in the plane z = zPlane whose front faces -z (toward a ray coming from z < zPlane).
GameObject* MakeWall(const std::string& name, float zPlane) {
    GameObject* o = GameObject::Create(name);
    auto* mesh = o->AddComponent<MeshCollider>();
    // Winding sets the facing: for corners 0, 1, 2 the cross product of edges (0, 6, 0) and (4, 6,
    // 0) is (0, 0, -24), so the front looks toward -z, and 0, 2, 3 turns the same way. The shared
    // diagonal passes through x 0, y 1, exactly where the test rays cross the wall, so a ray on
    // that edge has to count as a hit.
    mesh->SetMesh({{-2, -2, zPlane}, {-2, 4, zPlane}, {2, 4, zPlane}, {2, -2, zPlane}}, {0, 1, 2, 0, 2, 3});
    return o;
}

struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    // One bit per layer: 1 << 9 admits layer 9 alone, and 1 admits layer 0 alone.
    int mask;
    QueryTriggerInteraction triggers;
    // Written to Physics::queriesHitTriggers before the cast; it decides only when triggers is
    // UseGlobal.
    bool globalTriggers;
    const char* expected;  // nullptr: no hit
    // Measured in world units whatever the length of direction, and not read when expected is
    // null.
    float distance;
};
}  // namespace

TEST_F(PhysicsTest, RayCasesFollowMasksTriggersOriginsAndFaces) {
    // Along +z from (0, 1, 0): trigger at z 2, a layer-9 box at z 2.5 (offset up so only the up ray sees it),
    // a solid box at z 4, a mesh wall at z 6.
    MakeBox("gate", Vector3(0, 1, 2), Vector3(1, 1, 1), true);
    MakeBox("solid", Vector3(0, 1, 4), Vector3(1, 1, 1));
    MakeWall("wall", 6.0f);
    // Straight above the common origin: its underside at y 2.5 is 1.5 from y 1, and the rays along
    // z pass below it.
    GameObject* masked = MakeBox("masked", Vector3(0, 3, 0), Vector3(1, 1, 1));
    masked->SetLayer(9);
    // Straight below the common origin: its top at y -1.5 is 2.5 from y 1.
    GameObject* ignored = MakeBox("ignored", Vector3(0, -2, 0), Vector3(1, 1, 1));
    ignored->SetLayer(Physics::IGNORE_RAYCAST_LAYER);
    // Reaches from z -20 to 80, so it also lies under the downward rays at z 0; their limit of 10
    // keeps it out of those cases. Its top is at y -999.5, which gives 10999.5 from height 10000,
    // and at z 30 no other object is in the way.
    MakeBox("ground", Vector3(0, -1000, 30), Vector3(100, 1, 100));

    // Along z the near faces are at 1.5 (gate), 3.5 (solid) and 6 (wall), and each distance is
    // that face minus the origin: from z 3.49 the solid box is 0.01 away. The direction (0, 0, 5)
    // still expects 3.5, so length must not scale the result. In the back face case the wall is 1
    // away from z 7, and the limit of 1.5 ends the ray before the solid box's rear face, 2.5 away.
    const RayCase cases[] = {
        {"nearest is the trigger",
         {0, 1, 0},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         "gate",
         1.5f},
        {"triggers ignored per query",
         {0, 1, 0},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::Ignore,
         true,
         "solid",
         3.5f},
        {"triggers ignored globally",
         {0, 1, 0},
         {0, 0, 5},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         false,
         "solid",
         3.5f},
        {"per query beats global",
         {0, 1, 0},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::Collide,
         false,
         "gate",
         1.5f},
        {"too short",
         {0, 1, 0},
         {0, 0, 1},
         1.4f,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         nullptr,
         0},
        {"origin a hair before a face hits it",
         {0, 1, 3.49f},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         "solid",
         0.01f},
        {"origin inside a box skips it",
         {0, 1, 4},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         "wall",
         2.0f},
        {"origin inside a trigger skips it",
         {0, 1, 2},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         "solid",
         1.5f},
        {"mesh back face is not hit",
         {0, 1, 7},
         {0, 0, -1},
         1.5f,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         nullptr,
         0},
        {"mesh front face is hit",
         {0, 1, 5},
         {0, 0, 1},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         "wall",
         1.0f},
        {"layer outside the mask",
         {0, 1, 0},
         {0, 1, 0},
         INF,
         Physics::DEFAULT_RAYCAST_LAYERS & ~(1 << 9),
         QueryTriggerInteraction::UseGlobal,
         true,
         nullptr,
         0},
        {"layer in the mask",
         {0, 1, 0},
         {0, 1, 0},
         INF,
         1 << 9,
         QueryTriggerInteraction::UseGlobal,
         true,
         "masked",
         1.5f},
        {"ignore-raycast layer not in the default mask",
         {0, 1, 0},
         {0, -1, 0},
         10.0f,
         Physics::DEFAULT_RAYCAST_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         nullptr,
         0},
        {"ignore-raycast layer with every layer",
         {0, 1, 0},
         {0, -1, 0},
         10.0f,
         Physics::ALL_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         "ignored",
         2.5f},
        {"unlimited from height 10000",
         {0, 10000, 30},
         {0, -1, 0},
         INF,
         1,
         QueryTriggerInteraction::UseGlobal,
         true,
         "ground",
         10999.5f},
        {"zero direction",
         {0, 1, 0},
         {0, 0, 0},
         INF,
         Physics::ALL_LAYERS,
         QueryTriggerInteraction::UseGlobal,
         true,
         nullptr,
         0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::queriesHitTriggers = c.globalTriggers;
        RaycastHit hit;
        bool any = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(any) << (any ? hit.collider->GetGameObject()->name : "");
            continue;
        }
        // Has to stop the test on a miss, because the checks below read through hit.collider.
        ASSERT_TRUE(any);
        EXPECT_EQ(hit.collider->GetGameObject()->name, c.expected);
        // Near 11000 neighbouring floats are about 0.001 apart, so the long ray gets a tolerance
        // of two such gaps instead of one.
        EXPECT_NEAR(hit.distance, c.distance, c.distance > 1000 ? 2e-3f : 1e-3f);
        Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR((hit.point - expectedPoint).Magnitude(), 0.0f, c.distance > 1000 ? 2e-3f : 1e-3f);
        EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction.Normalized()), -1.0f, 1e-3f) << "normal faces the ray";
    }
    // The setting is static, so the last case's value would otherwise stay in force after the
    // loop.
    Physics::queriesHitTriggers = true;
}

TEST_F(PhysicsTest, RaycastAllIsSortedByDistanceAndNamesTheBodyTransform) {
    // Created out of order, so creation order cannot pass for sorted order. From z -1 the expected
    // distances are 2.5, 4.5, 6.5 and 8.5; the trigger is among them because the query leaves
    // triggers to the global setting.
    MakeBox("far", Vector3(0, 0, 6));
    MakeBox("near", Vector3(0, 0, 2));
    MakeBox("middle", Vector3(0, 0, 4), Vector3(1, 1, 1), true);
    GameObject* carrier = GameObject::Create("carrier");
    carrier->GetTransform()->SetPosition(Vector3(0, 0, 8));
    Rigidbody* rb = AddBody(carrier, true);
    GameObject* part = MakeBox("part", Vector3(0, 0, 8));
    // The body is on the parent and the collider on the child, so the hit has to report the
    // parent's body and transform while its collider still names "part".
    part->GetTransform()->SetParent(carrier->GetTransform());

    std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(0, 0, -1), Vector3(0, 0, 1));
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->GetGameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "far", "part"}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // Guards the indexing below; the name comparison above reports a wrong list but lets the test
    // go on.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[3].rigidbody, rb);
    EXPECT_EQ(hits[3].transform, carrier->GetTransform()) << "the body's object, not the collider's";
    EXPECT_EQ(hits[0].transform, hits[0].collider->GetTransform());
}

TEST_F(PhysicsTest, QueriesSeeTransformWritesAndRunTimeShapeChanges) {
    GameObject* block = MakeBox("block", Vector3(0, 0, 5));
    auto* box = block->GetComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    box->SetSize(Vector3(1, 1, 3));
    // The centre is an offset in the box's own space: 5 - 1 puts the middle at z 4, and a half
    // size of 1.5 puts the near face at 2.5.
    box->SetCenter(Vector3(0, 0, -1));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    Bounds b = box->Bounds();
    EXPECT_NEAR(b.center.z, 4.0f, 1e-5f);
    EXPECT_NEAR(b.Size().z, 3.0f, 1e-5f);

    // Size and centre stay as set, so the middle is at 9 and the near face at 7.5.
    block->GetTransform()->SetPosition(Vector3(0, 0, 10));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // Scale applies to offset and size alike: the middle is at 10 - 2 = 8, the half size is 3 and
    // the near face is at 5.
    block->GetTransform()->SetLocalScale(Vector3(1, 1, 2));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // A disabled collider leaves the queries and reports empty bounds, although its size and
    // transform are unchanged.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(box->Bounds().Size(), Vector3::Zero());
}

// Queries skip the sync when nothing changed since the last one: each kind of change between two queries, with
// no step between them, is still seen.
TEST_F(PhysicsTest, QueriesSeeEveryChangeBetweenThemWithoutAStep) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* block = MakeBox("block", Vector3(0, 0, 5));
    block->GetTransform()->SetParent(holder->GetTransform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)) << "an unchanged world answers the same";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // Only the parent is written; the block's own local position stays at z 5, so its world
    // position becomes 7 and its near face 6.5.
    holder->GetTransform()->SetPosition(Vector3(0, 0, 2));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)) << "the parent moved";
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

    // Writes of transforms the physics holds nothing on leave it nothing to do; a move after them still shows,
    // the last of several writes too, and so does a new parent.
    GameObject* scenery = GameObject::Create("scenery");
    // This object has no collider, so these writes must neither alter the answer nor hide the
    // holder's later move.
    for (int i = 0; i < 3; ++i) scenery->GetTransform()->SetPosition(Vector3(0, static_cast<float>(i), 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    // Two writes to the holder with an unrelated one between them: the last one counts, 3 + 5 -
    // 0.5 = 7.5.
    holder->GetTransform()->SetPosition(Vector3(0, 0, 1));
    scenery->GetTransform()->SetPosition(Vector3(0, 5, 0));
    holder->GetTransform()->SetPosition(Vector3(0, 0, 3));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)) << "moved twice";
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    scenery->GetTransform()->SetPosition(Vector3(0, 0, -4));
    // Passing false keeps the local position instead of the world one, so local z 5 under a parent
    // at -4 gives world z 1 and a near face at 0.5.
    block->GetTransform()->SetParent(scenery->GetTransform(), false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)) << "a new parent";
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    block->GetTransform()->SetParent(holder->GetTransform(), false);
    // The holder is still at z 3, so the block lands at world z 2 and its near face at 1.5.
    block->GetTransform()->SetLocalPosition(Vector3(0, 0, -1));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // Parent and child both move before one query, and both must be applied: 2 + 3 - 0.5 = 4.5.
    holder->GetTransform()->SetPosition(Vector3(0, 0, 2));
    block->GetTransform()->SetLocalPosition(Vector3(0, 0, 3));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    block->SetLayer(Physics::IGNORE_RAYCAST_LAYER);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)) << "the layer changed";
    block->SetLayer(0);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));

    GameObject* nearer = MakeBox("nearer", Vector3(0, 0, 3));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)) << "a collider was added";
    EXPECT_EQ(hit.collider->GetGameObject(), nearer);
    // The nearer box still stands in the ray, so a query that ignores triggers must now pass
    // through it to the block.
    nearer->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, INF, Physics::DEFAULT_RAYCAST_LAYERS,
                                 QueryTriggerInteraction::Ignore))
        << "it became a trigger";
    EXPECT_EQ(hit.collider->GetGameObject(), block);
}

TEST_F(PhysicsTest, BadMeshIsRefusedWithAnErrorAndNoShape) {
    GameObject* o = GameObject::Create("broken");
    auto* mesh = o->AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so index 7 is out of range and the mesh must be refused
    // with an error in the fixture's log.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, 0.2f, -1), Vector3(0, 0, 1), hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "triangle index 7"));
}

// A ray asked again with the same arguments is answered from its last cast while nothing changed near it. Each
// case keeps an answer (a box ahead at z = 5), makes one change, and asks again: a change that could alter the
// answer is seen at once, one far from the ray keeps it. Every reuse is also cast again and compared.
TEST_F(PhysicsTest, AKeptRayAnswerSeesEveryChangeThatReachesItsRay) {
    // The ray of the case (the nearest hit or every hit, triggers seen or not), and steps with it asked before each
    // as a game asks it every step (an answer not asked for over a few steps goes).
    std::function<std::string()> ask;
    // Holds ask by reference, as the changes below do, because ask is still empty here and gets a
    // new function for each case; a copy would stay empty and throw when called.
    const auto StepsAsking = [&ask](int n) {
        for (int i = 0; i < n; ++i) {
            ask();
            Steps(1);
        }
    };
    struct Change {
        const char* name;
        std::function<void(GameObject* ahead)> make;
        const char* expected;   // what the ray meets afterwards, nullptr for nothing
        bool kept;              // answered without a cast
        bool triggers = false;  // the ray sees triggers
    };
    auto spare = [] { return MakeBox("spare", Vector3(3, 0, 3)); };
    const std::vector<Change> changes = {
        {"a box moved into the ray",
         [&](GameObject*) {
             spare()->GetTransform()->SetPosition({0, 0, 3});
         },
         "spare", false},
        {"a box added in the ray", [](GameObject*) { MakeBox("added", Vector3(0, 0, 2)); }, "added", false},
        {"a box switched on in the ray",
         [&](GameObject*) {
             GameObject* off = MakeBox("off", Vector3(0, 0, 2));
             off->GetComponent<BoxCollider>()->SetEnabled(false);
             // Asking while the box is off stores an answer made without it, so switching it on is
             // the change that must end that answer.
             ask();
             off->GetComponent<BoxCollider>()->SetEnabled(true);
         },
         "off", false},
        {"the hit box put on the ignore-ray layer",
         [](GameObject* ahead) { ahead->SetLayer(Physics::IGNORE_RAYCAST_LAYER); }, nullptr, false},
        {"a box beside the ray grown into it",
         [&](GameObject*) {
             GameObject* side = MakeBox("side", Vector3(2, 0, 2));
             // Stores an answer while the box spans x 1.5 to 2.5, beside the ray. Growing it to
             // width 5 makes it span -0.5 to 4.5, which covers x 0.
             ask();
             side->GetComponent<BoxCollider>()->SetSize({5, 1, 1});
         },
         "side", false},
        {"the hit box made a trigger",
         [](GameObject* ahead) { ahead->GetComponent<BoxCollider>()->SetIsTrigger(true); }, nullptr, false},
        {"the hit box destroyed", [](GameObject* ahead) { Object::DestroyImmediate(ahead); }, nullptr, false},
        {"the hit box moved along the ray",
         [](GameObject* ahead) {
             // The name met stays the same, so only the check that no kept answer was used shows
             // that this change was noticed.
             ahead->GetTransform()->SetPosition({0, 0, 8});
         },
         "ahead", false},
        {"a crate falling into the ray",
         [&](GameObject*) {
             // The crate starts with its underside at y 1.1, above the ray. The ledge's top is at
             // -0.7, so the crate comes to rest around y -0.2 and spans the ray's height, while
             // the ledge itself stays below it.
             AddBody(MakeBox("crate", Vector3(0, 1.6f, 2)));
             MakeBox("ledge", Vector3(0, -1.2f, 2), Vector3(1, 1, 1));
             StepsAsking(40);
         },
         "crate", false},
        {"a body's trigger carried into the ray",
         [&](GameObject*) {
             GameObject* mover = GameObject::Create("mover");
             mover->GetTransform()->SetPosition({3, 0, 2});
             AddBody(mover, true);
             GameObject* feeler = MakeBox("feeler", Vector3(3, 0, 2), Vector3(0.5f, 0.5f, 0.5f), true);
             feeler->GetTransform()->SetParent(mover->GetTransform());
             // The body goes to x 2, 1 and 0, one step each. At x 1 the trigger still ends at
             // 0.75, so it reaches the ray only in the last step, after answers were stored during
             // the approach. The test writes no transform here: the physics step itself moves the
             // child.
             for (int i = 1; i <= 3; ++i) {
                 ask();
                 mover->GetComponent<Rigidbody>()->MovePosition({3.0f - i, 0, 2});
                 Steps(1);
             }
         },
         "feeler", false, true},
        {"a body's child box carried into the ray",
         [&](GameObject*) {
             GameObject* mover = GameObject::Create("mover");
             mover->GetTransform()->SetPosition({3, 0, 2});
             AddBody(mover, true);
             // The box sits 0.5 ahead of its body in z, so what has to be tracked is the
             // collider's own place and not just the body's.
             MakeBox("part", Vector3(3, 0, 2.5f), Vector3(0.5f, 0.5f, 0.5f))
                 ->GetTransform()
                 ->SetParent(mover->GetTransform());
             for (int i = 1; i <= 3; ++i) {
                 ask();
                 mover->GetComponent<Rigidbody>()->MovePosition({3.0f - i, 0, 2});
                 Steps(1);
             }
         },
         "part", false},
        {"a box moved far from the ray",
         [&](GameObject*) {
             spare()->GetTransform()->SetPosition({6, 0, 3});
         },
         "ahead", true},
        {"a crate falling beside the ray",
         [&](GameObject*) {
             // Spans x 3.5 to 4.5 and falls straight down, so it changes place every step without
             // touching the ray; a moving body elsewhere must not cost the kept answer.
             AddBody(MakeBox("crate", Vector3(4, 3, 2)));
             StepsAsking(20);
         },
         "ahead", true},
    };
    PhysicsWorld::SetKeptRaysChecked(true);
    // The count is static and survives the runtime restarts below, so the test compares it with
    // this starting value and not with zero.
    const int mismatches = PhysicsWorld::KeptRayMismatches();
    for (const bool all : {false, true}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (all ? " (every hit)" : ""));
            // Each case needs an empty world with its counters at zero, so the runtime from SetUp
            // or from the previous case is replaced.
            Runtime::Shutdown();
            RuntimeOptions options;
            options.frameSeconds = 0.02;
            Runtime::Create(options);
            GameObject* ahead = MakeBox("ahead", Vector3(0, 0, 5));
            const QueryTriggerInteraction triggers =
                change.triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
            // Captures by value, since the function is stored outside the loop body that owns
            // these variables. For every hit it returns the front entry, which is the nearest
            // because the list is sorted.
            ask = [all, triggers]() -> std::string {
                const Vector3 origin = Vector3::Zero(), forward(0, 0, 1);
                if (all) {
                    const std::vector<RaycastHit> hits =
                        Physics::RaycastAll(origin, forward, INF, Physics::DEFAULT_RAYCAST_LAYERS, triggers);
                    return hits.empty() ? "" : hits.front().collider->GetGameObject()->name;
                }
                RaycastHit hit;
                return Physics::Raycast(origin, forward, hit, INF, Physics::DEFAULT_RAYCAST_LAYERS, triggers)
                           ? hit.collider->GetGameObject()->name
                           : "";
            };
            ASSERT_EQ(ask(), "ahead");
            // The first call casts and stores, the second is answered from the store, which makes
            // the count below exactly 1.
            ASSERT_EQ(ask(), "ahead");
            PhysicsWorld& world = PhysicsWorld::Get();
            ASSERT_EQ(world.KeptRayAnswers(), 1) << "an unchanged world answers from the kept cast";
            change.make(ahead);
            // Read after the change, because some changes ask on their own while they run; only
            // the one query below may decide the result.
            const int before = world.KeptRayAnswers();
            EXPECT_EQ(ask(), change.expected ? change.expected : "");
            EXPECT_EQ(world.KeptRayAnswers() > before, change.kept);
        }
    }
    PhysicsWorld::SetKeptRaysChecked(false);
    EXPECT_EQ(PhysicsWorld::KeptRayMismatches(), mismatches);
}

// Answers not asked for go after a few frames, also while the game is paused and no physics step runs: a ray from a
// new point every frame (a pointer moved over a paused level) keeps only the last few.
TEST_F(PhysicsTest, KeptRayAnswersNotAskedForGoAlsoWhileThePhysicsIsPaused) {
    // Reaches 50 units each way from the middle, while the rays start at x up to 19.9 and z up to
    // 1.9, so each of them hits.
    MakeBox("floor", Vector3(0, -1, 0), Vector3(100, 1, 100));
    Time::SetTimeScale(0.0f);
    const int stepsBefore = PhysicsWorld::Get().StepCount();
    for (int frame = 0; frame < 200; ++frame) {
        // Twenty new rays a frame make 4000 in all, none of them asked twice.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(Physics::Raycast(Vector3(frame * 0.1f, 5, i * 0.1f), Vector3(0, -1, 0)));
        Runtime::Get().Frame();
    }
    EXPECT_EQ(PhysicsWorld::Get().StepCount(), stepsBefore);
    // Allows ten frames' worth of rays, 200 of the 4000. The step count above has not moved, so
    // answers must age by frames and not by physics steps.
    EXPECT_LE(PhysicsWorld::Get().KeptRayCount(), 20 * 10);
    // Time scale is still zero, so these are frames without a physics step; with no ray asked, the
    // last answers must go too.
    Steps(10);
    EXPECT_EQ(PhysicsWorld::Get().KeptRayCount(), 0);
    // Set back by hand, as the fixture resets only the physics settings.
    Time::SetTimeScale(1.0f);
}

// A crate asleep on its floor wakes when its floor goes or something pushes it, and a ray kept across the crate's
// place (asked every step, as a game asks it) stops meeting it once it has moved away.
TEST_F(PhysicsTest, ASleepingCrateWakesWhenItsFloorGoesOrItIsPushedAndAKeptRaySeesItGo) {
    struct Way {
        const char* name;
        std::function<void(GameObject* floor, GameObject* pusher)> make;
    };
    const Way ways[] = {
        {"its floor destroyed", [](GameObject* floor, GameObject*) { Object::DestroyImmediate(floor); }},
        {"its floor moved away",
         [](GameObject* floor, GameObject*) {
             // The floor has no body, so a plain transform write has to be enough to wake what
             // rested on it.
             floor->GetTransform()->SetPosition({0, 0, 50});
         }},
        {"its floor switched off", [](GameObject* floor, GameObject*) { floor->SetActive(false); }},
        {"pushed by a moving body",
         [](GameObject*, GameObject* pusher) {
             // Forty moves of 0.1 take the pusher from x -3 to 1. Its leading face starts at -2.5
             // and reaches the crate's side at -0.5 after 20 moves, and the other 20 push the
             // crate about 2 units along. The pusher ends spanning x 0.5 to 1.5, clear of the ray
             // at x 0.
             for (int i = 0; i < 40; ++i) {
                 Rigidbody* rb = pusher->GetComponent<Rigidbody>();
                 // Starts from the body's current position, so each target builds on the step
                 // before; without the Steps call below the moves would not add up.
                 rb->MovePosition(rb->Position() + Vector3(0.1f, 0, 0));
                 Physics::Raycast(Vector3(0, 1, -3), Vector3(0, 0, 1));
                 Steps(1);
             }
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Runtime::Shutdown();
        RuntimeOptions options;
        options.frameSeconds = 0.02;
        Runtime::Create(options);
        GameObject* floor = MakeBox("floor", Vector3(0, 0, 0), Vector3(4, 1, 4));
        // The floor's top is at y 0.5, so the crate starts in contact with it. The ray at y 1
        // passes over the floor and meets the crate's near face at z -0.5, a distance of 2.5.
        GameObject* crate = MakeBox("crate", Vector3(0, 1, 0));
        Rigidbody* body = AddBody(crate);
        GameObject* pusher = MakeBox("pusher", Vector3(-3, 1, 0));
        AddBody(pusher, true);
        RaycastHit hit;
        // Gives the crate up to 200 steps, 4 seconds, to fall asleep and stops as soon as it does;
        // the assertion below catches a crate that never sleeps.
        for (int i = 0; i < 200 && !body->IsSleeping(); ++i) {
            Physics::Raycast(Vector3(0, 1, -3), Vector3(0, 0, 1), hit);
            Steps(1);
        }
        ASSERT_TRUE(body->IsSleeping());
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, -3), Vector3(0, 0, 1), hit));
        ASSERT_EQ(hit.collider->GetGameObject(), crate);
        way.make(floor, pusher);
        // Another 1.2 seconds for the crate to fall or slide away, with the ray still asked before
        // each step so that its kept answer does not simply expire.
        for (int i = 0; i < 60; ++i) {
            Physics::Raycast(Vector3(0, 1, -3), Vector3(0, 0, 1));
            Steps(1);
        }
        // A crate that stayed asleep would not have moved at all; more than 1 unit, its full
        // width, also rules out a mere nudge.
        EXPECT_GT((crate->GetTransform()->Position() - Vector3(0, 1, 0)).Magnitude(), 1.0f);
        const bool meets = Physics::Raycast(Vector3(0, 1, -3), Vector3(0, 0, 1), hit);
        // Passes if the ray meets nothing or something else; only an answer that still names the
        // crate fails.
        EXPECT_FALSE(meets && hit.collider->GetGameObject() == crate);
    }
}
