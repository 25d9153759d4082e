/*
 * Drives rigid bodies through a simulation advanced in steps of 0.02 seconds and checks contact,
 * kinematic motion, constraints, teleports, sleep, friction and repeatability. The small
 * behaviours defined first act from FixedUpdate, so they feed the simulation while Steps or
 * Runtime::Frame advances it. The fixture tests build a scene, advance it and compare positions
 * and velocities with worked-out values. The last test does without the fixture, because RunScene
 * creates and shuts down a runtime of its own for each pass.
 */
#include <cstring>

#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::AddBody;
using physicstest::MakeBox;
using physicstest::PhysicsTest;
using physicstest::Recorder;

namespace {
// Pushes its body toward +x by MovePosition every physics step.
class Pusher : public Behaviour {
public:
    // Must be set before the first physics step, because FixedUpdate uses it without a null check.
    Rigidbody* body = nullptr;
    float stepLength = 0.1f;
    // Keeps the furthest x seen, so a deep sink into an obstacle shows even if the body is pushed
    // back later.
    float maxX = -1e9f;
    void FixedUpdate() override {
        body->MovePosition(body->Position() + Vector3(stepLength, 0, 0));
        maxX = std::max(maxX, body->Position().x);
    }
};

// Adds an acceleration every physics step.
class Accelerator : public Behaviour {
public:
    Vector3 acceleration;
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(acceleration, ForceMode::Acceleration); }
};
}  // namespace

TEST_F(PhysicsTest, DynamicBodyMovedIntoAWallEveryStepIsPushedBackNeverThrough) {
    MakeBox("wall", Vector3(3, 0, 0), Vector3(1, 4, 4));  // faces at x 2.5 and 3.5
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Rigidbody* rb = AddBody(ball, false, false);
    auto* pusher = ball->AddComponent<Pusher>();
    pusher->body = rb;

    // Unhindered, 200 steps of 0.1 would carry the ball 20 units, far past the wall. With radius
    // 0.5 it touches the near face when its centre is at x 2.0, so the 2.2 allowed below is that
    // point plus two steps.
    Steps(200);
    float x = ball->GetTransform()->Position().x;
    EXPECT_GT(x, 1.9f) << "it reached the wall";
    // While pushed 0.1 per step it sinks in by less than two steps' worth, and never reaches the far side.
    EXPECT_LT(pusher->maxX, 2.2f);
    pusher->SetEnabled(false);
    Steps(20);
    EXPECT_LE(ball->GetTransform()->Position().x, 2.0f) << "the wall pushes it back out";
    EXPECT_LE(rb->Velocity().x, 0.0f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByMovePositionPushesDynamicBodies) {
    GameObject* train = MakeBox("train", Vector3(-3, 0.5f, 0), Vector3(1, 1, 1));
    Rigidbody* trainBody = AddBody(train, true);
    GameObject* crate = MakeBox("crate", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    AddBody(crate, false, false);
    auto* pusher = train->AddComponent<Pusher>();
    pusher->body = trainBody;
    pusher->stepLength = 0.05f;
    // The train covers 100 * 0.05 = 5 units, from -3 to 2. Both boxes are 1 wide, so touching
    // centres are 1 apart and the crate should end near 3, with 0.1 allowed for overlap.
    Steps(100);
    EXPECT_NEAR(train->GetTransform()->Position().x, 2.0f, 1e-3f);
    EXPECT_GT(crate->GetTransform()->Position().x, 2.9f);
}

TEST_F(PhysicsTest, AccelerationIgnoresMassAndFreezesHoldAxes) {
    GameObject* heavy = MakeBox("heavy", Vector3(0, 0, 0));
    Rigidbody* rb = AddBody(heavy, false, false);
    // Applied as a force, 2 on a mass of 25 would give a speed of 0.08 after one second; as an
    // acceleration it gives 2.
    rb->SetMass(25.0f);
    heavy->AddComponent<Accelerator>()->acceleration = Vector3(0, 0, 2);
    GameObject* frozen = MakeBox("frozen", Vector3(5, 0, 0));
    Rigidbody* fb = AddBody(frozen);
    fb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Set after the constraints, the 3 along y must have no effect, while the 1 along x carries
    // the body from 5 to 6 in one second.
    fb->SetVelocity(Vector3(1, 3, 0));

    Steps(50);  // one second
    EXPECT_NEAR(rb->Velocity().z, 2.0f, 1e-3f);
    EXPECT_NEAR(frozen->GetTransform()->Position().y, 0.0f, 1e-6f) << "gravity cannot move a frozen axis";
    EXPECT_NEAR(frozen->GetTransform()->Position().x, 6.0f, 1e-3f);
    EXPECT_EQ(fb->Velocity().y, 0.0f);

    fb->SetConstraints(RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(fb->Velocity(), Vector3::Zero());
    Vector3 before = frozen->GetTransform()->Position();
    Steps(10);
    EXPECT_EQ(frozen->GetTransform()->Position(), before);
}

TEST_F(PhysicsTest, TeleportsAndKinematicSwitches) {
    GameObject* floor = MakeBox("floor", Vector3(0, 0, 0), Vector3(20, 1, 20));
    (void)floor;
    GameObject* box = MakeBox("box", Vector3(0, 3, 0));
    Rigidbody* rb = AddBody(box);
    Steps(10);
    EXPECT_LT(rb->Velocity().y, -0.5f);

    // A teleport keeps the velocity and moves at once.
    rb->SetPosition(Vector3(4, 5, 0));
    EXPECT_EQ(rb->Position(), Vector3(4, 5, 0));
    EXPECT_EQ(box->GetTransform()->Position(), Vector3(4, 5, 0));
    // A kinematic body stands still and is moved by its transform.
    rb->SetIsKinematic(true);
    box->GetTransform()->SetPosition(Vector3(4, 8, 0));
    Steps(10);
    EXPECT_EQ(box->GetTransform()->Position(), Vector3(4, 8, 0));
    EXPECT_EQ(rb->Position(), Vector3(4, 8, 0));
    // Dynamic again: it falls and comes to rest on the floor, then sleeps until woken.
    rb->SetIsKinematic(false);
    rb->WakeUp();
    // The floor's top is at 0.5 and the box's centre rests half a unit above it, hence the 1.0
    // below. 300 steps give it 6 seconds to fall from 8, settle and fall asleep.
    Steps(300);
    EXPECT_NEAR(box->GetTransform()->Position().y, 1.0f, 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(PhysicsTest, FrictionMaterialSwappedAtRunTimeTakesEffect) {
    PhysicMaterial ice("ice");
    ice.dynamicFriction = ice.staticFriction = 0.0f;
    ice.frictionCombine = PhysicMaterialCombine::Minimum;
    MakeBox("floor", Vector3(0, 0, 0), Vector3(100, 1, 100));
    GameObject* slider = MakeBox("slider", Vector3(0, 1.0f, 0));
    Rigidbody* rb = AddBody(slider);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* box = slider->GetComponent<BoxCollider>();
    box->SetSharedMaterial(&ice);
    Steps(5);
    rb->SetVelocity(Vector3(5, 0, 0));
    Steps(25);
    EXPECT_NEAR(rb->Velocity().x, 5.0f, 0.05f) << "the minimum of 0 and 0.6 is no friction";
    // The box is already sliding on the floor here, so the new friction has to reach a contact
    // that exists, not just later ones.
    box->SetSharedMaterial(nullptr);
    Steps(100);
    EXPECT_NEAR(rb->Velocity().x, 0.0f, 0.05f) << "default friction stops it";
}

namespace {
struct Snapshot {
    std::vector<float> values;
};

Snapshot RunScene() {
    RuntimeOptions options;
    options.frameSeconds = 0.02;
    Runtime::Create(options);
    MakeBox("floor", Vector3(0, 0, 0), Vector3(30, 1, 30));
    for (int x = -3; x <= 3; ++x) MakeBox("post", Vector3(x * 3.0f, 1.5f, 4), Vector3(1, 2, 1));
    std::vector<Transform*> movers;
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows, each crate higher than the one before, so they land at
        // different times. For i = 5 that is column 1, row 1, at (-0.3, 7.5, 0.6).
        GameObject* o = MakeBox("crate", Vector3((i % 4) * 0.7f - 1.0f, 2.0f + i * 1.1f, (i / 4) * 0.6f),
                                Vector3(0.8f, 0.8f, 0.8f));
        o->GetTransform()->SetEulerAngles(Vector3(i * 7.0f, i * 13.0f, i * 3.0f));
        Rigidbody* rb = AddBody(o);
        rb->SetVelocity(Vector3(0.3f * i, 0, 0.2f));
        movers.push_back(o->GetTransform());
    }
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform()->SetPosition(Vector3(-6, 3, -2));
    ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
    AddBody(ball)->SetVelocity(Vector3(4, 0, 1));
    movers.push_back(ball->GetTransform());
    GameObject* sweeper = MakeBox("sweeper", Vector3(-8, 0.8f, 0), Vector3(0.5f, 0.6f, 6));
    auto* pusher = sweeper->AddComponent<Pusher>();
    pusher->body = AddBody(sweeper, true);
    // Over 1000 steps this makes 16 units, from -8 to 8, right through the area where the crates
    // drop. The sweeper spans z -3 to 3 and so clears the posts, whose near faces are at z 3.5.
    pusher->stepLength = 0.016f;
    movers.push_back(sweeper->GetTransform());
    for (int i = 0; i < 1000; ++i) Runtime::Get().Frame();
    Snapshot s;
    for (Transform* t : movers) {
        Vector3 p = t->Position();
        Quaternion q = t->Rotation();
        s.values.insert(s.values.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    EXPECT_EQ(PhysicsWorld::Get().StepCount(), 1000);
    Runtime::Shutdown();
    return s;
}
}  // namespace

TEST(PhysicsDeterminism, SameSceneTwiceGivesBitIdenticalPosesAfter1000Steps) {
    LogCapture log;
    Snapshot first = RunScene();
    Snapshot second = RunScene();
    ASSERT_EQ(first.values.size(), second.values.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would differ. The size check
    // must come first, since memcmp reads the first run's length from both buffers.
    EXPECT_EQ(std::memcmp(first.values.data(), second.values.data(), first.values.size() * sizeof(float)), 0);
    // Something actually moved (the crates fell from their start heights).
    EXPECT_LT(first.values[1], 2.0f);
}
