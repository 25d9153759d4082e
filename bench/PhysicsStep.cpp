// One 0.02 s physics step of our layer on a level-sized world, against a bare Bullet world with the same shapes,
// timed in the same run, both with our world's settings (static boxes refreshed only when they move, our penetration
// recovery and sleep thresholds). Counter "ratio" = ours / bare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using namespace engine;

// Both worlds advance by this same step, so equal step counts mean equal simulated time.
constexpr float STEP = 0.02f;
constexpr int GRID = 25;  // 25 x 20 = 500 static unit boxes
constexpr int ROWS = 20;

// Lays the boxes out row by row with centres 2 units apart, which leaves a 1-unit gap between
// neighbours: i = 27 gives column 2, row 1, so (4, 1, 2). Both worlds then lower the result by
// 0.5, so the boxes stand on the floor's top at y = 0.
Vector3 StaticBoxPosition(int i) {
    return Vector3(static_cast<float>(i % GRID) * 2.0f, 1.0f, static_cast<float>(i / GRID) * 2.0f);
}
// Odd x and z put each crate above a gap between the static boxes, with its underside 1.5 units
// over their tops.
Vector3 DynamicPosition(int i) { return Vector3(1.0f + i * 4.0f, 3.0f, 1.0f); }
Vector3 TriggerPosition(int i) { return Vector3(1.0f + i * 4.0f, 1.0f, 5.0f); }
// Depends only on its arguments, so both worlds place a mover identically as long as their step
// counts agree. Each mover swings between x = -9 and 11, i shifting its phase by one radian, along
// its own z lane between box rows.
Vector3 MoverPosition(int i, int step) {
    return Vector3(1.0f + 10.0f * std::sin(step * 0.02f + i), 1.0f, 9.0f + i * 4.0f);
}

// Our layer: objects with components.
struct OurWorld {
    std::vector<Rigidbody*> movers;
    int step = 0;
    OurWorld() {
        Runtime::Create();
        GameObject* floor = GameObject::Create("floor");
        floor->GetTransform()->SetPosition(Vector3(GRID, -0.5f, ROWS));
        // 54 x 1 x 44 here; BareWorld gives Bullet half extents, 27 x 0.5 x 22, for the same
        // floor. Change the two together.
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(GRID * 2.0f + 4, 1, ROWS * 2.0f + 4));
        for (int i = 0; i < GRID * ROWS; ++i) {
            GameObject* o = GameObject::Create("block");
            o->GetTransform()->SetPosition(StaticBoxPosition(i) + Vector3(0, -0.5f, 0));
            o->AddComponent<BoxCollider>();
        }
        for (int i = 0; i < 5; ++i) {
            GameObject* o = GameObject::Create("crate");
            o->GetTransform()->SetPosition(DynamicPosition(i));
            o->AddComponent<BoxCollider>();
            o->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* o = GameObject::Create("mover");
            o->GetTransform()->SetPosition(MoverPosition(i, 0));
            o->AddComponent<BoxCollider>();
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            movers.push_back(rb);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* o = GameObject::Create("trigger");
            o->GetTransform()->SetPosition(TriggerPosition(i));
            auto* box = o->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
        }
        PhysicsWorld::Get().Sync();
    }
    ~OurWorld() { Runtime::Shutdown(); }
    void Step() {
        ++step;
        // The targets are set before FixedStep so that this step carries the movers there.
        for (size_t i = 0; i < movers.size(); ++i) movers[i]->MovePosition(MoverPosition(static_cast<int>(i), step));
        PhysicsWorld::Get().FixedStep(STEP);
    }
};

// The same shapes straight in Bullet.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four parts whose addresses it takes, so they are built before it and
    // destroyed after it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Shared by all boxes, crates, movers and triggers; the bodies only point to it, so it has to
    // outlive them.
    btBoxShape unit{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floorShape{btVector3(GRID + 2.0f, 0.5f, ROWS + 2.0f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    // Borrowed from bodies. The unique_ptrs keep these addresses valid when that vector grows.
    std::vector<btRigidBody*> movers;
    int step = 0;

    // A mass of 0 makes the body immovable to the solver; the kinematic flag on top of it marks
    // one that Step moves by hand.
    btRigidBody* Add(btCollisionShape* shape, const Vector3& p, float mass, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.1f, 0.1f);  // ours
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // With forced bounds updates off, Bullet refreshes only active objects, so a mover
            // allowed to sleep would leave its old bounds in the broadphase.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // As ours: static boxes are refreshed when they move, not every step.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_erp2 = 0.4f;  // our penetration recovery
        Add(&floorShape, Vector3(GRID, -0.5f, ROWS), 0, false);
        for (int i = 0; i < GRID * ROWS; ++i) Add(&unit, StaticBoxPosition(i) + Vector3(0, -0.5f, 0), 0, false);
        for (int i = 0; i < 5; ++i) Add(&unit, DynamicPosition(i), 1, false);
        for (int i = 0; i < 3; ++i) movers.push_back(Add(&unit, MoverPosition(i, 0), 0, true));
        for (int i = 0; i < 10; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&unit);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            Vector3 p = TriggerPosition(i);
            o->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
            // The mask clears the static bit, so triggers form no pairs with the floor, the blocks
            // or each other.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(o));
        }
    }
    // The bodies and triggers are destroyed before world, being declared after it, so it must let
    // go of them first.
    ~BareWorld() {
        for (auto& o : triggers) world.removeCollisionObject(o.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() {
        ++step;
        for (size_t i = 0; i < movers.size(); ++i) {
            Vector3 p = MoverPosition(static_cast<int>(i), step);
            movers[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        }
        // Zero substeps makes Bullet take exactly one step of the given length, with no leftover
        // time carried over.
        world.stepSimulation(STEP, 0, STEP);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Logger::SetEchoToStderr(false);
    OurWorld ours;
    BareWorld bare;
    // Let the dynamic bodies land in both, so the timed steps see the resting state of a level.
    for (int i = 0; i < 50; ++i) {
        // Fifty steps are 1 s of simulated time; a free fall from y = 3 to rest on the floor at
        // 0.5 takes about 0.71 s.
        ours.Step();
        bare.Step();
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.Step();
        // One reading ends our interval and starts Bullet's. Alternating the worlds within each
        // iteration lets a slow spell of the machine fall on both.
        auto t1 = Clock::now();
        bare.Step();
        auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    // A ratio of total times, not a mean of per-step ratios, so one odd step weighs only by its
    // length.
    state.counters["ratio"] = bareSeconds > 0 ? oursSeconds / bareSeconds : 0;
    state.counters["pairs"] = PhysicsWorld::Get().OverlappingPairCount();
}
BENCHMARK(BM_PhysicsStep)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
