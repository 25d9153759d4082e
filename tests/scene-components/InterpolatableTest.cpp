/*
 * Tests components that move or turn a ControlledTransform according to a progress value t, where
 * 0 is the start and 1 the end. SetT drives them directly, a DelegateInterpolatee channel drives
 * them by way of Interpolatees(), and GetState and SetState save and restore t as a compact
 * record. Make builds the object asleep, wires the component to its ControlledTransform and wakes
 * it. Moves are computed from their end points, whereas a driven turn adds the change since the
 * last t, so the turn tests also check that restoring does not add up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/interpolation/AxisRotateInterpolatable.h"
#include "scene-components/interpolation/DelegateInterpolatee.h"
#include "scene-components/interpolation/InterpolateeDictionary.h"
#include "scene-components/interpolation/MoveInterpolatable.h"

namespace {

using CorvaneCore::Axis;
using CorvaneCore::BehaviourMoveTarget;
using CorvaneCore::MoveTarget;
using CorvaneCore::Identifiable::ControlledTransform;
using CorvaneCore::Interpolation::AxisRotateInterpolatable;
using CorvaneCore::Interpolation::DelegateInterpolatee;
using CorvaneCore::Interpolation::InterpolateableStateBehaviour;
using CorvaneCore::Interpolation::MoveInterpolatable;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

using sctest::ExpectNear;

// Leaves ignoreY at its default; tests that need it set it afterwards. A Transform end point made
// without a target is allowed here and has to get one before it can lead anywhere.
BehaviourMoveTarget Target(MoveTarget::MoveTargetType type, Vector3 vector, engine::Transform* target = nullptr) {
    BehaviourMoveTarget end;
    end.type = type;
    end.positionVector = vector;
    end.transformTarget = target;
    return end;
}

class InterpolatableTest : public sctest::SceneComponentsTest {
protected:
    // Components are added to an inactive object and their fields set before it wakes, as scene data does.
    template <class T>
    T* Make(const char* name, const Vector3& at, void (*setup)(T*, ControlledTransform*)) {
        // The setup callback is a plain function pointer, so the lambdas passed in cannot capture
        // anything. Whatever depends on a test's local objects, such as a target transform, must
        // be assigned after Make returns.
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->GetTransform()->SetPosition(at);
        auto* moved = object->AddComponent<ControlledTransform>();
        auto* component = object->AddComponent<T>();
        component->controlledTransform = moved;
        setup(component, moved);
        object->SetActive(true);
        return component;
    }
    template <class T>
    static std::vector<uint8_t> Record(const T* component) {
        // Gives the bytes of this component's state alone, without an identifier or a length
        // before them.
        ByteBufferWriter writer;
        component->GetState(writer);
        return writer.Take();
    }
    static Quaternion Turned(const AxisRotateInterpolatable* door) {
        return door->controlledTransform->GetTransform()->LocalRotation();
    }
    // Compares where two axes end up instead of the four numbers, because a quaternion and its
    // negative are the same rotation. One axis would not do: a turn about that axis would leave it
    // in place and go unnoticed.
    static void ExpectSameTurn(const Quaternion& a, const Quaternion& b) {
        ExpectNear(a * Vector3(0, 0, 1), b * Vector3(0, 0, 1));
        ExpectNear(a * Vector3(1, 0, 0), b * Vector3(1, 0, 0));
    }
};

TEST_F(InterpolatableTest, ProgressRecordIsAFlagByteAndAFloatOnlyBetweenTheEnds) {
    struct Case {
        float t;
        uint8_t flags;
        bool hasFloat;
    };
    // In the flag byte, 1 means that t is exactly at an end and 2 that it is above 0. So 1.0 gives
    // 3, 0.0 gives 1, 0.3 gives 2 and -0.5 gives 0. The last two need the float, and so does 1.5,
    // which shares the flags of 0.3 and is told from it only by the float.
    for (const Case& c :
         {Case{1.0f, 3, false}, Case{0.0f, 1, false}, Case{0.3f, 2, true}, Case{-0.5f, 0, true}, Case{1.5f, 2, true}}) {
        SCOPED_TRACE(c.t);
        ByteBufferWriter writer;
        InterpolateableStateBehaviour::WriteT(writer, c.t);
        const std::vector<uint8_t> bytes = writer.Take();
        ASSERT_EQ(bytes.size(), c.hasFloat ? 5u : 1u);
        EXPECT_EQ(bytes[0], c.flags);
        if (c.hasFloat) {
            float stored = 0.0f;
            // The float begins at offset 1, which is not aligned for a float, so it is copied out
            // and not read through a cast pointer.
            std::memcpy(&stored, bytes.data() + 1, 4);
            EXPECT_EQ(stored, c.t);
        }
        ByteBufferReader reader(bytes);
        // Exact equality is intended: t is stored with its full bits, and the ends come back as
        // exactly 0 and 1.
        EXPECT_EQ(InterpolateableStateBehaviour::ReadT(reader), c.t);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST_F(InterpolatableTest, MoveFollowsItsEndPointsWithoutLimitingT) {
    auto* platform =
        Make<MoveInterpolatable>("Platform", Vector3(7, 7, 7), [](MoveInterpolatable* m, ControlledTransform*) {
            m->origin = Target(MoveTarget::MoveTargetType::WorldPosition, Vector3(0, 0, 0));
            m->destination = Target(MoveTarget::MoveTargetType::WorldPosition, Vector3(2, 4, 6));
        });
    platform->SetT(0.5f);
    ExpectNear(platform->GetTransform()->Position(), Vector3(1, 2, 3));
    // A t of 1.5 goes on past the destination: 1.5 times (2, 4, 6) is (3, 6, 9). A limited t would
    // have stopped at (2, 4, 6).
    platform->SetT(1.5f);
    ExpectNear(platform->GetTransform()->Position(), Vector3(3, 6, 9));
    EXPECT_FALSE(platform->IsEndPointDynamic());
    // The channel and the record go through the same move.
    const auto entries = platform->Interpolatees().Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The cast gives null if the entry is another kind of channel, which the assertion catches
    // before the channel is used.
    auto* channel = dynamic_cast<DelegateInterpolatee*>(entries[0].second.get());
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name(), "Move");
    EXPECT_FALSE(channel->RequiresFixedTime());
    channel->Set(0.0f);
    ExpectNear(platform->GetTransform()->Position(), Vector3(0, 0, 0));
    // Setting the channel to 0 also changed the component's own t, so its record is the single
    // byte 1 for the start.
    EXPECT_EQ(Record(platform), std::vector<uint8_t>{1});
    // The byte 3 is the whole record for t = 1, so restoring it must carry the platform to its
    // destination.
    ByteBufferReader reader({3});
    platform->SetState(reader);
    ExpectNear(platform->GetTransform()->Position(), Vector3(2, 4, 6));
    EXPECT_EQ(channel->Get(), 1.0f);
}

TEST_F(InterpolatableTest, EndPointKindsAndTheirHeights) {
    GameObject* marker = GameObject::Create("Marker");
    marker->GetTransform()->SetPosition(Vector3(10, 100, 0));
    GameObject* source = GameObject::Create("Source");
    source->GetTransform()->SetPosition(Vector3(1, 5, 1));
    // The quarter turn matters only to the LocalPosition case, where it makes a world offset and a
    // local one give different results.
    source->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    engine::Transform* from = source->GetTransform();

    BehaviourMoveTarget follow =
        Target(MoveTarget::MoveTargetType::Transform, Vector3(0, 1, 0), marker->GetTransform());
    follow.ignoreY = true;
    // With ignoreY the height comes from the mover plus the offset: 5 + 1 = 6, and the marker's
    // 100 is left out. Without it the marker's height is used: 100 + 1 = 101.
    ExpectNear(follow.GetDestination(from), Vector3(10, 6, 0));
    follow.ignoreY = false;
    ExpectNear(follow.GetDestination(from), Vector3(10, 101, 0));
    BehaviourMoveTarget world = Target(MoveTarget::MoveTargetType::WorldPosition, Vector3(3, 3, 3));
    world.ignoreY = true;
    // For a world position, ignoreY replaces the height outright: the vector's 3 is dropped and
    // the mover's 5 is taken, with nothing added.
    ExpectNear(world.GetDestination(from), Vector3(3, 5, 3));
    BehaviourMoveTarget local = Target(MoveTarget::MoveTargetType::LocalPosition, Vector3(0, 0, 2));
    // The offset is turned with the mover: (0, 0, 2) becomes (2, 0, 0) after 90 degrees about Y,
    // and added to (1, 5, 1) it gives (3, 5, 1).
    ExpectNear(local.GetDestination(from), Vector3(3, 5, 1));

    // A Transform end point follows its target; a LocalPosition one stays where it was at creation.
    auto* lift = Make<MoveInterpolatable>("Lift", Vector3(0, 0, 0), [](MoveInterpolatable* m, ControlledTransform*) {
        m->origin = Target(MoveTarget::MoveTargetType::LocalPosition, Vector3(0, 0, 0));
        m->destination = Target(MoveTarget::MoveTargetType::Transform, Vector3(0, 0, 0));
    });
    lift->destination.transformTarget = marker->GetTransform();
    EXPECT_TRUE(lift->IsEndPointDynamic());
    lift->SetT(0.5f);
    ExpectNear(lift->GetTransform()->Position(), Vector3(5, 50, 0));
    marker->GetTransform()->SetPosition(Vector3(20, 0, 0));
    // The same t is set again and still moves the lift, because the target has moved. The origin
    // is still (0, 0, 0), so halfway is (10, 0, 0); an origin taken from the lift's present place,
    // (5, 50, 0), would give (12.5, 25, 0).
    lift->SetT(0.5f);
    ExpectNear(lift->GetTransform()->Position(), Vector3(10, 0, 0));

    // A target that is the moving object itself is reported, not refused.
    lift->destination.transformTarget = lift->GetTransform();
    EXPECT_EQ(lift->ErrorCheck({}).value_or(""), "Lift is equal to/child of Lift and can not be used as the target.");
    // Still driven with itself as the target, to show that the reported setup does not stop the
    // call. No position is expected from it.
    lift->SetT(1.0f);
    lift->destination.transformTarget = nullptr;
    EXPECT_EQ(lift->ErrorCheck({}).value_or(""), "No transform target selected.");
}

TEST_F(InterpolatableTest, AxisTurnAppliesTheChangeOfTWhileDriven) {
    auto* door =
        Make<AxisRotateInterpolatable>("Door", Vector3(0, 0, 0), [](AxisRotateInterpolatable* d, ControlledTransform*) {
            d->axis = Axis::WorldYAxis;
            d->degrees = 360.0f;
        });
    door->SetT(0.25f);
    ExpectSameTurn(Turned(door), Quaternion::Euler(0, 90, 0));
    // Only the difference is turned: from 0.25 to 0.5 is a quarter of 360, and 90 more degrees
    // make 180. Going back to 0 then turns by -180.
    door->SetT(0.5f);
    ExpectSameTurn(Turned(door), Quaternion::Euler(0, 180, 0));
    door->SetT(0.0f);
    ExpectSameTurn(Turned(door), Quaternion::Identity());
    // The direction is switched at t = 0, where no turn is outstanding. Switched at 0.25, the way
    // back to 0 would turn a further 90 degrees instead of undoing the first 90.
    door->direction = CorvaneCore::RotationDirection::CounterClockwise;
    door->SetT(0.25f);
    ExpectSameTurn(Turned(door), Quaternion::Euler(0, -90, 0));
    const auto entries = door->Interpolatees().Entries();
    auto* channel = dynamic_cast<DelegateInterpolatee*>(entries.at(0).second.get());
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name(), "Rotate");
    EXPECT_FALSE(channel->RequiresFixedTime());
}

TEST_F(InterpolatableTest, AxisTurnRestoresAbsolutelyBesideTheTransformRecord) {
    auto* door =
        Make<AxisRotateInterpolatable>("Door", Vector3(0, 0, 0), [](AxisRotateInterpolatable* d, ControlledTransform*) {
            d->axis = Axis::LocalYAxis;
            d->degrees = 120.0f;
        });
    ControlledTransform* moved = door->controlledTransform.Get();
    door->SetT(0.75f);  // 90 degrees
    const Quaternion recorded = Turned(door);
    const std::vector<uint8_t> turn = Record(door);
    ByteBufferWriter poseWriter;
    moved->GetState(poseWriter);
    const std::vector<uint8_t> pose = poseWriter.Take();

    // Moves the door away to 30 degrees, so the recorded pose can only come from reading the
    // records.
    door->SetT(0.25f);
    // Reading the turn record twice, or after or before the transform's record, ends in the recorded pose.
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(order);
        // Fresh readers for each pass, because reading uses them up.
        ByteBufferReader a(turn), b(turn), p(pose);
        if (order == 0) {
            door->SetState(a);
            door->SetState(b);
        } else if (order == 1) {
            // This order is the one that would expose an added turn. The transform record already
            // sets 90 degrees, and adding the change of t from 0 to 0.75 would make it 180.
            moved->SetState(p);
            door->SetState(a);
        } else {
            door->SetState(a);
            moved->SetState(p);
        }
        ExpectSameTurn(Turned(door), recorded);
        EXPECT_EQ(door->T(), 0.75f);
        // Turns the door back to its start so that the next pass does not begin in the pose it is
        // meant to reach.
        door->SetT(0.0f);
    }
}

TEST_F(InterpolatableTest, WithoutAControlledTransformNothingMovesAndNothingBreaks) {
    GameObject* object = GameObject::Create("Loose");
    object->SetActive(false);
    auto* move = object->AddComponent<MoveInterpolatable>();
    auto* turn = object->AddComponent<AxisRotateInterpolatable>();
    // Waking with no ControlledTransform assigned is what logs the error; the components stay
    // usable afterwards.
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing Controlled Transform"));
    move->SetT(0.5f);
    turn->SetT(0.5f);
    // t is kept although there is nothing to move, and a restored record updates it in the same
    // way.
    EXPECT_EQ(move->T(), 0.5f);
    ByteBufferReader reader({3});
    turn->SetState(reader);
    EXPECT_EQ(turn->T(), 1.0f);
    ExpectNear(object->GetTransform()->Position(), Vector3(0, 0, 0));
    // New end points are Transform ones without a target.
    EXPECT_EQ(move->ErrorCheck({}).value_or(""), "Missing ControlledTransform\nNo transform target selected.\nNo "
                                                 "transform target selected.");
    turn->degrees = 0.0f;
    // A value outside the enumeration, as damaged scene data might hold. It is reported together
    // with the other faults, and a turn of 0 degrees counts as not positive.
    turn->axis = static_cast<Axis>(9);
    EXPECT_EQ(turn->ErrorCheck({}).value_or(""), "Missing ControlledTransform\nInvalid Axis\nDegrees must be positve");
    // Looks for a ControlledTransform but does not add one, so the field stays null until the
    // object really has it; the second call then finds it.
    move->EnsureControlledTransform();
    EXPECT_EQ(move->controlledTransform.Get(), nullptr);
    auto* added = object->AddComponent<ControlledTransform>();
    move->EnsureControlledTransform();
    EXPECT_EQ(move->controlledTransform.Get(), added);
}

TEST_F(InterpolatableTest, ATurnedRigidBodyAsksForPhysicsSteps) {
    auto* door = Make<AxisRotateInterpolatable>(
        "Gate", Vector3(0, 0, 0), [](AxisRotateInterpolatable*, ControlledTransform* moved) {
            // The body is added to the moved object and assigned to its ControlledTransform before
            // waking. The doors of the other tests have no body, and their channel does not ask
            // for fixed time.
            auto* body = moved->GetGameObject()->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            moved->rigidbody = body;
        });
    auto* channel = dynamic_cast<DelegateInterpolatee*>(door->Interpolatees().Entries().at(0).second.get());
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->RequiresFixedTime());
}

}  // namespace
