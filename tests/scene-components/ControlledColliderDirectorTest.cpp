#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/reflection/InvokeTarget.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/TimelineAsset.h"
#include "scene-components/physics/ControlledCollider.h"
#include "scene-components/timeline/ControlledPlayableDirector.h"

namespace {

using CorvaneCore::Identifiable::ColliderState;
using CorvaneCore::Identifiable::ControlledCollider;
using CorvaneCore::Identifiable::ControlledPlayableDirector;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using engine::GameObject;
using engine::Vector3;

std::vector<uint8_t> Record(const CorvaneCore::Identifiable::StateBehaviour& behaviour) {
    ByteBufferWriter writer;
    behaviour.GetState(writer);
    return writer.Take();
}

void Restore(CorvaneCore::Identifiable::StateBehaviour& behaviour, std::vector<uint8_t> bytes) {
    ByteBufferReader reader(std::move(bytes));
    behaviour.SetState(reader);
}

class ControlledColliderTest : public sctest::SceneComponentsTest {
protected:
    ControlledCollider* Wrap(engine::Collider* collider) {
        auto* wrapper = collider->GetGameObject()->AddComponent<ControlledCollider>();
        EXPECT_EQ(wrapper->collider.Get(), collider);  // found on its own object at creation
        return wrapper;
    }
};

// The record is the one byte of the folded switches; restoring 0 keeps the trigger flag, 1 and 2 set it first,
// and a byte that is no state changes nothing.
TEST_F(ControlledColliderTest, StateRecordRoundTrip) {
    auto* box = GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    ControlledCollider* wrapper = Wrap(box);
    struct Case {
        bool enabled, trigger;
        uint8_t recorded;
    };
    for (const Case& c : {Case{true, false, 1}, Case{true, true, 2}, Case{false, true, 0}, Case{false, false, 0}}) {
        box->SetEnabled(c.enabled);
        box->SetIsTrigger(c.trigger);
        EXPECT_EQ(Record(*wrapper), std::vector<uint8_t>{c.recorded});
    }

    // A disabled trigger records 0; restoring 0 keeps it a trigger, so switching it on makes a trigger again.
    box->SetEnabled(false);
    box->SetIsTrigger(true);
    Restore(*wrapper, Record(*wrapper));
    EXPECT_FALSE(box->Enabled());
    wrapper->SetControlledEnabled(true);
    EXPECT_EQ(wrapper->GetColliderState(), ColliderState::EnabledTrigger);

    // Restoring 1 makes it solid and on; 2 a trigger and on.
    box->SetEnabled(false);
    Restore(*wrapper, {1});
    EXPECT_TRUE(box->Enabled());
    EXPECT_FALSE(box->IsTrigger());
    Restore(*wrapper, {2});
    EXPECT_EQ(wrapper->GetColliderState(), ColliderState::EnabledTrigger);

    // 3 and above: nothing changes, and the one byte is still consumed.
    ByteBufferReader reader(std::vector<uint8_t>{3, 0});
    wrapper->SetState(reader);
    EXPECT_EQ(wrapper->GetColliderState(), ColliderState::EnabledTrigger);
    wrapper->SetState(reader);
    EXPECT_EQ(wrapper->GetColliderState(), ColliderState::Disabled);
}

// The centre of spheres, boxes and capsules as stored; other shapes have none, and their radius is the length of
// their world bounds' half-extents.
TEST_F(ControlledColliderTest, ShapeQueries) {
    auto* ball = GameObject::Create("Ball")->AddComponent<engine::SphereCollider>();
    ball->GetTransform()->SetPosition({10, 0, 0});
    ball->GetTransform()->SetLocalScale({2, 2, 2});
    ball->SetCenter({0, 1, 0});
    ball->SetRadius(0.75f);
    ControlledCollider* sphere = Wrap(ball);
    EXPECT_EQ(sphere->Center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.75f);
    // The centre is added as stored: not scaled by the object's scale of 2.
    EXPECT_EQ(sphere->GetOffsetFrom({4, 0, 0}), Vector3(6, 1, 0));

    auto* meshObject = GameObject::Create("Mesh");
    auto* mesh = meshObject->AddComponent<engine::MeshCollider>();
    ControlledCollider* wrapper = Wrap(mesh);
    EXPECT_EQ(wrapper->Center(), Vector3::Zero());
    EXPECT_FLOAT_EQ(wrapper->Radius(), mesh->Bounds().extents.Magnitude());

    auto* box = GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({2, 2, 2});
    ControlledCollider* crate = Wrap(box);
    EXPECT_EQ(crate->Center(), Vector3(0, 0.5f, 0));
    EXPECT_NEAR(crate->Radius(), std::sqrt(3.0f), 1e-4f);
}

// The wrapped-object rule, validation, and a wrapper without a collider staying harmless.
TEST_F(ControlledColliderTest, ControlledObjectValidationAndNoCollider) {
    auto* wrapper = GameObject::Create("Alone")->AddComponent<ControlledCollider>();
    EXPECT_EQ(wrapper->ControlledObject(), nullptr);
    ASSERT_TRUE(wrapper->ErrorCheck(std::nullopt));
    EXPECT_EQ(*wrapper->ErrorCheck(std::nullopt), "Missing Collider");
    EXPECT_EQ(Record(*wrapper), std::vector<uint8_t>{0});
    Restore(*wrapper, {1});
    EXPECT_FLOAT_EQ(wrapper->Radius(), 0.0f);

    auto* box = GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(wrapper->SetControlledObject(box->GetGameObject()));  // not a collider
    EXPECT_TRUE(wrapper->SetControlledObject(box));
    EXPECT_EQ(wrapper->ControlledObject(), box);
    EXPECT_FALSE(wrapper->ErrorCheck(std::nullopt));
    EXPECT_TRUE(wrapper->SetControlledObject(nullptr));
    EXPECT_EQ(wrapper->ControlledObject(), nullptr);
}

// The trigger events come from a forwarder added to the collider's object on the first handler and taken away
// with the last.
TEST_F(ControlledColliderTest, TriggerEventsThroughAForwarderThatLivesWhileSomeoneListens) {
    auto* host = GameObject::Create("Trigger box");
    auto* box = host->AddComponent<engine::BoxCollider>();
    auto* wrapper = GameObject::Create("Wrapper")->AddComponent<ControlledCollider>();
    wrapper->collider = box;
    std::vector<std::string> seen;
    auto handler = ControlledCollider::TriggerHandler::Callable(
        [&](GameObject* object, engine::Collider*) { seen.push_back(object->name); }, &seen, nullptr);
    wrapper->AddOnTriggerEnter(handler);
    auto* forwarder = host->GetComponent<CorvaneCore::Utility::OnTriggerEnterEventForwarder>();
    ASSERT_NE(forwarder, nullptr);
    EXPECT_EQ(wrapper->OnTriggerEnterEventForwarder(), forwarder);
    forwarder->OnTriggerEnter(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"Trigger box"});
    wrapper->RemoveOnTriggerEnter(handler);
    Frames(1);
    EXPECT_EQ(host->GetComponent<CorvaneCore::Utility::OnTriggerEnterEventForwarder>(), nullptr);
}

class ControlledPlayableDirectorTest : public sctest::SceneComponentsTest {
protected:
    ControlledPlayableDirectorTest() { frameSeconds = 0.1; }
    void SetUp() override {
        SceneComponentsTest::SetUp();
        auto asset = std::make_unique<engine::TimelineAsset>();
        asset->fixedDuration = 10.0;
        sequence = asset.get();
        engine::Runtime::Get().Own(std::move(asset));
        director = GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
        director->playOnAwake = false;
        director->playableAsset = sequence;
        wrapper = director->GetGameObject()->AddComponent<ControlledPlayableDirector>();
    }
    engine::TimelineAsset* sequence = nullptr;
    engine::PlayableDirector* director = nullptr;
    ControlledPlayableDirector* wrapper = nullptr;
};

// The record is the wrap mode's byte, the time as a double and the update mode's byte; restoring it changes a
// playing director's time and modes and leaves it playing, and leaves a stopped one stopped.
TEST_F(ControlledPlayableDirectorTest, RecordRestoresTimeAndModesNotPlaying) {
    director->extrapolationMode = engine::DirectorWrapMode::Loop;
    director->timeUpdateMode = engine::DirectorUpdateMode::UnscaledGameTime;
    wrapper->Play();
    Frames(20);
    const std::vector<uint8_t> record = Record(*wrapper);
    ASSERT_EQ(record.size(), 10u);
    EXPECT_EQ(record[0], 1);  // Loop
    EXPECT_EQ(record[9], 2);  // UnscaledGameTime
    const double recordedTime = wrapper->Time();
    EXPECT_GT(recordedTime, 1.5);

    wrapper->Stop();
    director->extrapolationMode = engine::DirectorWrapMode::Hold;
    director->timeUpdateMode = engine::DirectorUpdateMode::GameTime;
    Restore(*wrapper, record);
    EXPECT_EQ(wrapper->WrapMode(), engine::DirectorWrapMode::Loop);
    EXPECT_EQ(wrapper->UpdateMethod(), engine::DirectorUpdateMode::UnscaledGameTime);
    EXPECT_DOUBLE_EQ(wrapper->Time(), recordedTime);
    EXPECT_EQ(wrapper->State(), engine::PlayState::Paused);
    Frames(3);
    EXPECT_DOUBLE_EQ(wrapper->Time(), recordedTime);

    wrapper->SetTime(0.0);
    wrapper->Play();
    Restore(*wrapper, record);
    EXPECT_EQ(wrapper->State(), engine::PlayState::Playing);
    EXPECT_NEAR(wrapper->Time(), recordedTime, 1e-9);
    Frames(1);
    EXPECT_GT(wrapper->Time(), recordedTime);

    // Mode bytes that name no mode keep the director's modes; the time is still read.
    std::vector<uint8_t> broken = record;
    broken[0] = 9;
    broken[9] = 200;
    Restore(*wrapper, broken);
    EXPECT_EQ(wrapper->WrapMode(), engine::DirectorWrapMode::Loop);
    EXPECT_EQ(wrapper->UpdateMethod(), engine::DirectorUpdateMode::UnscaledGameTime);
}

// Play, Pause, Resume and Stop are published under their names, so an invoke target can call them.
TEST_F(ControlledPlayableDirectorTest, PublishedMethodsDriveTheDirector) {
    CorvaneCore::Utility::InvokeMethodTarget target;
    target.target = wrapper;
    for (const char* name : {"Play", "Pause", "Resume", "Stop"}) {
        target.invokable = name;
        ASSERT_TRUE(target.GetName()) << name;
    }
    target.invokable = "Play";
    target.Invoke();
    EXPECT_EQ(director->State(), engine::PlayState::Playing);
    target.invokable = "Pause";
    target.Invoke();
    EXPECT_EQ(director->State(), engine::PlayState::Paused);
    target.invokable = "Resume";
    target.Invoke();
    EXPECT_EQ(director->State(), engine::PlayState::Playing);
    target.invokable = "Stop";
    target.Invoke();
    EXPECT_EQ(director->State(), engine::PlayState::Paused);
    EXPECT_DOUBLE_EQ(wrapper->Duration(), 10.0);
}

// Validation names the missing director, then the director's missing sequence.
TEST_F(ControlledPlayableDirectorTest, Validation) {
    EXPECT_FALSE(wrapper->ErrorCheck(std::nullopt));
    director->playableAsset = nullptr;
    ASSERT_TRUE(wrapper->ErrorCheck(std::nullopt));
    EXPECT_EQ(*wrapper->ErrorCheck(std::nullopt), "Missing TimelineAsset");
    EXPECT_TRUE(wrapper->SetControlledObject(nullptr));
    EXPECT_EQ(*wrapper->ErrorCheck(std::nullopt), "Missing PlayableDirector");
    EXPECT_EQ(Record(*wrapper).size(), 10u);  // neutral values, still a whole record
}

}  // namespace
