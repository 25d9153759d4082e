/*
 * Checks a controlled transform from two sides: the byte record it writes and reads back, and the
 * moves it makes with or without a physics body. Make and WithBody build the object under test,
 * and Record captures its state as plain bytes. The record tests change something, capture it,
 * then feed records to SetState and compare poses, constraints and the bytes left over. The other
 * tests call the movement methods and look at the resulting pose, at the error messages and at
 * which objects are accepted as the controlled one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneComponentsTest.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/identifiable/ControlledTransformExtensions.h"

namespace {

using CorvaneCore::Axis;
using CorvaneCore::Identifiable::ControlledTransform;
using CorvaneCore::Identifiable::ControlledTransformExtensions;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using engine::GameObject;
using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Vector3;

using sctest::ExpectNear;

class ControlledTransformTest : public sctest::SceneComponentsTest {
protected:
    // An object at (1, 2, 3) with a controlled transform that has taken its creation pose.
    ControlledTransform* Make(const char* name = "Mover", GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        // False keeps the local values while parenting, so the position set next is relative to
        // the parent.
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        // Set before the component is added, so that (1, 2, 3) belongs to the creation pose. Set
        // afterwards, it would count as a change and show up in the record of an untouched object.
        object->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
        return object->AddComponent<ControlledTransform>();
    }
    ControlledTransform* WithBody(bool interpolate) {
        GameObject* object = GameObject::Create("Body");
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        // A value that is neither None nor FreezeAll, so a test can tell a return to the creation
        // value from a plain reset and from the value it set itself.
        body->SetConstraints(RigidbodyConstraints::FreezeRotationX);
        auto* moved = object->AddComponent<ControlledTransform>();
        // The component exists before it is given its body, which is why Awake has to run again by
        // hand once the fields are filled in.
        moved->rigidbody = body;
        moved->allowRigidbodyInterpolation = interpolate;
        moved->Awake();  // take the body's constraints as the creation value
        return moved;
    }
    // Uses a new writer for each capture, so byte 0 of the result is the record's flags byte.
    static std::vector<uint8_t> Record(const ControlledTransform* moved) {
        ByteBufferWriter writer;
        moved->GetState(writer);
        return writer.Take();
    }
};

TEST_F(ControlledTransformTest, RecordHoldsOnlyWhatChangedSinceCreation) {
    ControlledTransform* moved = Make();
    EXPECT_EQ(Record(moved), std::vector<uint8_t>{0});

    struct Case {
        const char* what;
        void (*change)(engine::Transform*);
        uint8_t flags;
        // One flags byte plus the payload: 12 bytes for a vector of three floats, 16 for a
        // quaternion of four. With all three parts that makes 1 + 12 + 16 + 12 = 41.
        size_t size;
    };
    // Bit 0 stands for position, bit 1 for rotation and bit 2 for scale. A part whose bit is clear
    // adds no bytes.
    const Case cases[] = {
        {"position", [](engine::Transform* t) { t->SetLocalPosition(Vector3(4, 5, 6)); }, 0b001, 1 + 12},
        {"rotation", [](engine::Transform* t) { t->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, 0b010, 1 + 16},
        {"scale", [](engine::Transform* t) { t->SetLocalScale(Vector3(2, 2, 2)); }, 0b100, 1 + 12},
        {"all three",
         [](engine::Transform* t) {
             t->SetLocalPosition(Vector3(4, 5, 6));
             t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
             t->SetLocalScale(Vector3(2, 2, 2));
         },
         0b111, 1 + 12 + 16 + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transform* t = moved->GetTransform();
        c.change(t);
        const std::vector<uint8_t> bytes = Record(moved);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes[0], c.flags);
        // Copied by value now, because reading the unmoved record below overwrites the transform.
        const Vector3 position = t->LocalPosition();
        const Vector3 scale = t->LocalScale();
        // Reading the unmoved record puts the creation pose back; reading this one puts the changed pose back.
        ByteBufferReader unmoved({0});
        moved->SetState(unmoved);
        ExpectNear(t->LocalPosition(), Vector3(1, 2, 3));
        EXPECT_TRUE(t->LocalRotation() == Quaternion::Identity());
        ExpectNear(t->LocalScale(), Vector3(1, 1, 1));
        ByteBufferReader reader(bytes);
        moved->SetState(reader);
        // Shows that SetState consumed exactly as many bytes as GetState wrote. A mismatch would
        // shift whatever is read after this record.
        EXPECT_TRUE(reader.AtEnd());
        ExpectNear(t->LocalPosition(), position);
        ExpectNear(t->LocalScale(), scale);
        // The earlier reader has used up its single byte, so a new one takes its place. The cases
        // share one object, and without this return to the creation pose the next record would
        // also carry this case's flag.
        moved->SetState(unmoved = ByteBufferReader({0}));
    }
}

TEST_F(ControlledTransformTest, ConstraintsTravelAsOneByteAndABodylessReaderStillConsumesIt) {
    ControlledTransform* moved = WithBody(false);
    moved->SetConstraints(RigidbodyConstraints::FreezeAll);
    std::vector<uint8_t> bytes = Record(moved);
    // Bit 3 marks the constraints. The body has not moved, so the pose bits stay clear and the
    // record is two bytes long.
    ASSERT_EQ(bytes, (std::vector<uint8_t>{0b1000, static_cast<uint8_t>(RigidbodyConstraints::FreezeAll)}));
    // Back to the creation value from an unmoved record, then the record's value again.
    ByteBufferReader unmoved({0});
    moved->SetState(unmoved);
    EXPECT_EQ(moved->Constraints(), RigidbodyConstraints::FreezeRotationX);
    ByteBufferReader reader(bytes);
    moved->SetState(reader);
    EXPECT_EQ(moved->Constraints(), RigidbodyConstraints::FreezeAll);

    // A reader without a body reads the constraint byte too, so whatever follows the record stays in place.
    ControlledTransform* plain = Make("Plain");
    // A marker after the two record bytes. Had the bodyless object left the constraint byte
    // unread, ReadByte would return that byte and not 0x7f.
    bytes.push_back(0x7f);
    ByteBufferReader followed(bytes);
    plain->SetState(followed);
    EXPECT_EQ(followed.ReadByte(), 0x7f);
    EXPECT_TRUE(followed.AtEnd());
}

TEST_F(ControlledTransformTest, LocalPoseOperationsGoThroughATurnedAndScaledParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    ControlledTransform* moved = Make("Child", parent);
    // Worked through: the parent's scale makes (1, 0, 0) into (2, 0, 0), its quarter turn about y
    // makes that (0, 0, -2), and its position adds (10, 0, 0), giving (10, 0, -2).
    const Vector3 expected = parent->GetTransform()->TransformPoint(Vector3(1, 0, 0));
    ExpectNear(expected, Vector3(10, 0, -2));

    moved->SetLocalPosition(Vector3(1, 0, 0));
    ExpectNear(moved->GetTransform()->Position(), expected);
    ExpectNear(moved->LocalPosition(), Vector3(1, 0, 0));
    // Moves away first. The child already stands at the expected place, so a warp straight to (1,
    // 0, 0) could do nothing and still pass.
    moved->WarpPositionLocal(Vector3(0, 0, 0));
    moved->WarpPositionLocal(Vector3(1, 0, 0));
    ExpectNear(moved->GetTransform()->Position(), expected);

    // A local axis is the parent's: the parent's up is the world up here, but its x axis is the world's -z.
    ExpectNear(moved->GetVector3Axis(Axis::LocalXAxis), Vector3(0, 0, -1));
    ExpectNear(moved->GetVector3Axis(Axis::WorldXAxis), Vector3(1, 0, 0));
    moved->SetLocalRotation(Quaternion::Identity());
    moved->RotateAroundAxis(Axis::LocalXAxis, 90);
    // Turned about the parent's x axis, the child's local forward (z) now points along the parent's -y.
    ExpectNear(moved->LocalRotation() * Vector3(0, 0, 1), Vector3(0, -1, 0));
    moved->SetLocalRotation(Quaternion::Identity());
    // The child starts with its parent's turn about y, which leaves up where it is. The quarter
    // turn about the world's x then carries up from y to z.
    moved->RotateAroundAxis(Axis::WorldXAxis, 90);
    ExpectNear(moved->Rotation() * Vector3(0, 1, 0), Vector3(0, 0, 1));

    EXPECT_TRUE(moved->GetRotation(engine::Space::World) == moved->Rotation());
    EXPECT_TRUE(moved->GetRotation(engine::Space::Self) == moved->LocalRotation());
    // A value outside the enumeration gives the identity rotation.
    EXPECT_TRUE(moved->GetRotation(static_cast<engine::Space>(7)) == Quaternion::Identity());
}

TEST_F(ControlledTransformTest, OrdinaryMovesOfABodyWaitForThePhysicsStepOnlyWithInterpolation) {
    for (bool interpolate : {false, true}) {
        SCOPED_TRACE(interpolate ? "interpolated" : "direct");
        ControlledTransform* moved = WithBody(interpolate);
        moved->SetPosition(Vector3(0, 5, 0));
        // With interpolation the new position is still pending here, so the old one is read.
        // Without it the move shows at once.
        ExpectNear(moved->Position(), interpolate ? Vector3(0, 0, 0) : Vector3(0, 5, 0));
        moved->WarpRotation(Quaternion::Euler(0, 90, 0));
        EXPECT_TRUE(moved->Rotation() == Quaternion::Euler(0, 90, 0));
        // Lets the physics step carry out the pending move. After it both modes must agree on (0,
        // 5, 0), and the body, kinematic and without gravity, must not drift from there.
        Frames(3);
        ExpectNear(moved->GetTransform()->Position(), Vector3(0, 5, 0));
        // A warp always jumps.
        moved->WarpPosition(Vector3(0, 9, 0));
        ExpectNear(moved->Position(), Vector3(0, 9, 0));
        // Holds in both passes: having a body is enough, whether or not interpolation is allowed.
        EXPECT_TRUE(ControlledTransformExtensions::RequiresFixedUpdate(moved));
        // Removed at once, so the next pass does not share the scene with this body.
        engine::Object::DestroyImmediate(moved->GetGameObject());
    }
}

TEST_F(ControlledTransformTest, WithoutABodyEverythingGoesThroughTheTransform) {
    ControlledTransform* moved = Make();
    moved->SetPosition(Vector3(0, 1, 0));
    ExpectNear(moved->GetTransform()->Position(), Vector3(0, 1, 0));
    moved->SetConstraints(RigidbodyConstraints::FreezeAll);
    // Without a body there is nowhere to keep the constraints, so the call above has no effect and
    // None is read back.
    EXPECT_EQ(moved->Constraints(), RigidbodyConstraints::None);
    EXPECT_FALSE(ControlledTransformExtensions::RequiresFixedUpdate(moved));
    EXPECT_FALSE(ControlledTransformExtensions::RequiresFixedUpdate(nullptr));
    EXPECT_EQ(ControlledTransformExtensions::GetTransform(nullptr), nullptr);
    // A collider below without a body is reported; a body elsewhere is too.
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(moved->GetTransform(), false);
    child->AddComponent<engine::BoxCollider>();
    // Inactive on purpose: the check has to find colliders on inactive children too.
    child->SetActive(false);
    EXPECT_EQ(moved->ErrorCheck({}).value_or(""), "Expected Rigidbody, no Collider/child Colliders or no "
                                                  "ControlledTransform");
    // The child's collider is still there, but now that a body is assigned the check reports where
    // that body sits.
    moved->rigidbody = GameObject::Create("Elsewhere")->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(moved->ErrorCheck({}).value_or(""), "Rigidbody is not attached to the transform");
}

TEST_F(ControlledTransformTest, ControlledObjectTakesOnlyALiveRigidBody) {
    ControlledTransform* moved = Make();
    GameObject* other = GameObject::Create("Other");
    auto* body = other->AddComponent<engine::Rigidbody>();
    // A transform is refused, and the refusal leaves the controlled object empty.
    EXPECT_FALSE(moved->SetControlledObject(other->GetTransform()));
    EXPECT_EQ(moved->ControlledObject(), nullptr);
    EXPECT_TRUE(moved->SetControlledObject(body));
    EXPECT_EQ(moved->ControlledObject(), body);
    // Null is a valid request, unlike the transform above: it returns true and clears the body.
    EXPECT_TRUE(moved->SetControlledObject(nullptr));
    EXPECT_EQ(moved->Rigidbody(), nullptr);
}

}  // namespace
