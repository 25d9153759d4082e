/*
 * Gives the physics tests a runtime they advance by hand, helpers that build boxes and bodies, and
 * a component that writes down contacts. A test builds its scene with MakeBox, gives an object a
 * body with AddBody where physics should carry it, advances with Steps, then queries the physics
 * or reads a Recorder attached to one of the objects. The runtime exists from SetUp to TearDown,
 * so the helpers work only between the two.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

// A fresh runtime whose frame is exactly one physics step.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.frameSeconds = 0.02;
        engine::Runtime::Create(options);
        // These settings are static and outlive the runtime, so they are reset before and after
        // each test to keep one test's changes out of the next.
        engine::Physics::ResetSettings();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Physics::ResetSettings();
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame();
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // runtime's whole life.
    engine::LogCapture log;
};

// Records every contact and trigger callback as "<kind> <other object's name>".
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> events;
    // Overwritten by enter, stay and exit alike; trigger callbacks leave it untouched.
    engine::Collision lastCollision;

    void OnTriggerEnter(engine::Collider* o) override { events.push_back("trigger-enter " + o->GetGameObject()->name); }
    void OnTriggerStay(engine::Collider* o) override { events.push_back("trigger-stay " + o->GetGameObject()->name); }
    void OnTriggerExit(engine::Collider* o) override { events.push_back("trigger-exit " + o->GetGameObject()->name); }
    void OnCollisionEnter(const engine::Collision& c) override { Record("enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Record("stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Record("exit", c); }

    // Matches the whole string: "enter floor" does not count "trigger-enter floor".
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    // Events other than stays, in order.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        // "stay" is searched in the whole string, object name included, so recorded objects need
        // names without it.
        for (auto& e : events)
            if (e.find("stay") == std::string::npos) out.push_back(e);
        return out;
    }

private:
    void Record(const char* kind, const engine::Collision& c) {
        events.push_back(std::string(kind) + " " + c.collider->GetGameObject()->name);
        lastCollision = c;
    }
};

inline engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = engine::Vector3::One(), bool trigger = false) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform()->SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

inline engine::Rigidbody* AddBody(engine::GameObject* o, bool kinematic = false, bool gravity = true) {
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
}

}  // namespace physicstest
