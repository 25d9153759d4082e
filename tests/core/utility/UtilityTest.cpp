/*
 * Drives the core library's small helpers through the engine fixture and checks two things: the
 * value returned and the lines written to the captured log. Many helpers answer bad input with a
 * fallback value plus one error, so a test often looks at both. The log keeps collecting while a
 * test runs, which is why checks for an empty log stand before the first call that is meant to
 * report. Clock tests move time only by running frames, and state tests write bytes with a
 * ByteBufferWriter and read them back through a ByteBufferReader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "core/utility/ArrayExtensions.h"
#include "core/utility/ArrayUtility.h"
#include "core/utility/Axis.h"
#include "core/utility/EnumUtility.h"
#include "core/utility/EnumeratorExtensions.h"
#include "core/utility/ErrorCheckUtility.h"
#include "core/utility/MathUtility.h"
#include "core/utility/Sequence.h"
#include "core/utility/TimeValue.h"
#include "core/utility/TransformExtensions.h"
#include "core/utility/Vector3Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore;
using namespace CorvaneCore::Utility;

namespace {

class UtilityTest : public testsupport::EngineTest {};

constexpr float INF = std::numeric_limits<float>::infinity();
// NaN is unequal to itself, so results that may be NaN are tested with std::isnan; EXPECT_EQ would
// fail even on the right answer.
const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(UtilityTest, MathHelpersTurnInfinitiesIntoTheLargestFloat) {
    // 3.4028235e38 is the largest finite float, so the comparison can be exact.
    EXPECT_EQ(MathUtility::Safe(INF), 3.4028235e38f);
    EXPECT_EQ(MathUtility::Safe(-INF), -3.4028235e38f);
    EXPECT_EQ(MathUtility::Safe(2.0f), 2.0f);
    EXPECT_EQ(MathUtility::Clamp01(INF), 1.0f);
    EXPECT_EQ(MathUtility::Clamp01(-3.0f), 0.0f);
    EXPECT_EQ(MathUtility::ClampPositiveOrZero(-INF), 0.0f);
    EXPECT_EQ(MathUtility::ClampPositiveOrZero(INF), 3.4028235e38f);
    EXPECT_TRUE(MathUtility::IsPositive(INF));
    EXPECT_FALSE(MathUtility::IsPositive(0.0f));
    // The range from 2 to 2 has no width, and (5 - 2) / (2 - 2) would divide by zero; the answer
    // is 0 instead. In the calls below, 1 in 0..4 gives 0.25, while 9 gives 2.25 and is cut to 1.
    EXPECT_EQ(MathUtility::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(MathUtility::InverseLerp(0, 4, 1), 0.25f);
    EXPECT_EQ(MathUtility::InverseLerp(0, 4, 9), 1.0f);
    // Infinities are handled silently. This has to run before the NaN calls, which do write to the
    // log.
    EXPECT_TRUE(log.Lines().empty());

    // Not-a-number is reported once per call and passed on.
    EXPECT_TRUE(std::isnan(MathUtility::Clamp01(NaN)));
    // Counted before IsPositive sees NaN, so the 1 belongs to the Clamp01 call alone.
    EXPECT_EQ(log.Count("Value is NaN."), 1);
    EXPECT_FALSE(MathUtility::IsPositive(NaN));
}

TEST_F(UtilityTest, TimeValueOnEachClock) {
    // The scale must be set before the frames run, because game time adds up frame by frame: 0.1 s
    // at scale 0.5 makes 0.05 s.
    engine::Runtime::Get().GetClocks().timeScale = 0.5f;
    Frames(6);  // 0.1 s of real and unscaled time, 0.05 s of game time
    struct Case {
        Clock clock;
        float now;
    };
    const float scaled = engine::Time::Now();
    // SmoothTime and DspTime are expected to read the same as the Normal clock, so they slow down
    // with timeScale too; only the unscaled and real clocks ignore it.
    const std::vector<Case> cases = {{Clock::Normal, scaled},
                                     {Clock::FixedTime, engine::Time::FixedTime()},
                                     {Clock::SmoothTime, scaled},
                                     {Clock::UnscaledTime, engine::Time::UnscaledTime()},
                                     {Clock::RealTime, engine::Time::RealtimeSinceStartup()},
                                     {Clock::DspTime, scaled}};
    EXPECT_NEAR(scaled, 0.05f, 1e-4f);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 0.1f, 1e-4f);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.clock));
        EXPECT_FLOAT_EQ(ClockExtensions::GetTime(c.clock), c.now);
        // A delay is a moment on its own clock, now + 2. No frame runs inside the loop, so the
        // clock stands still and the two distances are exactly 2 and -2.
        TimeValue t = TimeValue::Delay(2.0f, c.clock);
        EXPECT_FLOAT_EQ(t.TimeUntil(), 2.0f);
        EXPECT_FLOAT_EQ(t.TimeSince(), -2.0f);
        EXPECT_FLOAT_EQ(t.CurrentTimeValue(), c.now);
    }
    TimeValue real = TimeValue::Delay(2.0f, Clock::RealTime);
    Frames(6);
    // Six more frames use up 0.1 s of the 2 s. A clock that followed timeScale would have lost
    // only 0.05 s and left 1.95, well outside the tolerance.
    EXPECT_NEAR(real.TimeUntil(), 1.9f, 1e-4f);

    // Record: clock byte 4, then -1.5 relative to now: a real-time moment 1.5 s in the past.
    CorvaneCore::State::ByteBufferWriter out;
    // The cast picks a one-byte write. The clock has to precede the offset, in the order SetState
    // reads them.
    out.Write(static_cast<uint8_t>(4));
    out.Write(-1.5f);
    CorvaneCore::State::ByteBufferReader in(out.Bytes());
    TimeValue read;
    read.SetState(in);
    EXPECT_EQ(read.Clock, Clock::RealTime);
    EXPECT_NEAR(read.TimeSince(), 1.5f, 1e-4f);
}

TEST_F(UtilityTest, SequenceModes) {
    const std::vector<std::string> abc = {"A", "B", "C"};
    struct Case {
        SequenceMode mode;
        int gets;
        std::string expected;
    };
    // Get returns the current element and then moves on. From index 0, four gets in a cycle visit
    // 0, 1, 2, 0; Sequential stops at the last index and repeats it; Stay does not move.
    const std::vector<Case> cases = {{SequenceMode::SequentialCycle, 4, "ABCA"},
                                     {SequenceMode::Sequential, 4, "ABCC"},
                                     {SequenceMode::Stay, 2, "AA"}};
    for (const auto& c : cases) {
        // A new sequence for each case, because the position left by one mode would shift the
        // start of the next.
        Sequence<std::string> s(abc, 0);
        std::string got;
        for (int i = 0; i < c.gets; ++i) got += s.Get(c.mode);
        EXPECT_EQ(got, c.expected) << static_cast<int>(c.mode);
    }
    // Random modes stay in range; UniqueRandom over two elements alternates strictly.
    for (SequenceMode mode : {SequenceMode::Random, SequenceMode::StatelessRandom, SequenceMode::UniqueRandom}) {
        Sequence<std::string> s(abc, mode);
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(s.IsInRange(s.Index()));
    }
    // With two elements, never repeating the last one leaves a single choice, so the test needs
    // neither a seed nor the first value drawn.
    Sequence<int> two({1, 2}, SequenceMode::UniqueRandom);
    int last = two.Get(SequenceMode::UniqueRandom);
    for (int i = 0; i < 20; ++i) {
        int next = two.Get(SequenceMode::UniqueRandom);
        EXPECT_NE(next, last);
        last = next;
    }
    EXPECT_TRUE(log.Lines().empty());

    // With no element to return, Get hands back a default-constructed value, and unlike a bad
    // index this is not reported.
    Sequence<std::string> empty({}, SequenceMode::SequentialCycle);
    EXPECT_EQ(empty.Get(SequenceMode::SequentialCycle), "");
    EXPECT_TRUE(log.Lines().empty()) << "an empty sequence is quiet";

    Sequence<std::string> s(abc, 0);
    // An explicit index is checked against the array: 5 is outside 0..2, so the result is a
    // default value and an error.
    EXPECT_EQ(s.Get(5, SequenceMode::Stay), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index 5 is not in range."));
    EXPECT_EQ(s.Get(2, SequenceMode::SequentialCycle), "C");
    // The position reads 0 after element 2 was taken, the place that follows 2 in a cycle of
    // three.
    EXPECT_EQ(s.Index(), 0);
    EXPECT_EQ(s.IndexOf("B"), 1);
    EXPECT_EQ(s.IndexOf("Z"), -1);
}

TEST_F(UtilityTest, SequenceStateRecordKeepsPositionsInRange) {
    Sequence<int> s({10, 20, 30}, SequenceMode::SequentialCycle);
    ASSERT_TRUE(s.HasState());
    // Moves the position from 0 to 1, which makes the saved record the single byte 1 and lets the
    // restored copy be told from a new one.
    s.Get(SequenceMode::SequentialCycle);
    CorvaneCore::State::ByteBufferWriter out;
    s.GetState(out);
    ASSERT_EQ(out.Bytes(), (std::vector<uint8_t>{1}));
    Sequence<int> restored({10, 20, 30}, SequenceMode::SequentialCycle);
    CorvaneCore::State::ByteBufferReader in(out.Bytes());
    restored.SetState(in);
    // Stay reads without moving: index 1 holds 20, so the position came from the record and not
    // from the constructor.
    EXPECT_EQ(restored.Get(SequenceMode::Stay), 20);

    // A position from outside the array is refused; the next Get stays safe.
    CorvaneCore::State::ByteBufferReader bad(std::vector<uint8_t>{200});
    restored.SetState(bad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index 200 is not in range."));
    // The refused 200 does not leave the former position in place: that was index 1, value 20, and
    // the sequence now stands at index 0, value 10.
    EXPECT_EQ(restored.Get(SequenceMode::Stay), 10);

    // A stateless mode has no position to keep and writes no bytes, so the length of a record
    // depends on the mode.
    Sequence<int> stateless({1, 2, 3}, SequenceMode::StatelessRandom);
    CorvaneCore::State::ByteBufferWriter none;
    stateless.GetState(none);
    EXPECT_TRUE(none.Bytes().empty());
}

// An enum without members, needed to reach the case where there is no nearest member to choose.
enum class Empty : int32_t {};
}  // namespace
// A specialization has to be declared in a namespace that encloses its template, so the unnamed
// namespace is closed here and reopened below. It must also come before the first use of the
// traits for Empty.
template <>
struct CorvaneCore::Utility::EnumTraits<Empty> {
    static constexpr std::string_view NAME = "Empty";
    static constexpr std::array<Empty, 0> MEMBERS{};
};
namespace {

TEST_F(UtilityTest, EnumChecksAndNearestMember) {
    EXPECT_TRUE(EnumUtility::IsValid(Axis::WorldYAxis));
    EXPECT_FALSE(EnumUtility::IsValid(static_cast<Axis>(7)));
    // The choice depends on the number passed, not on one fixed default: 7 lies past the upper end
    // and -4 below the lower end, and they land on opposite members.
    EXPECT_EQ(EnumUtility::GetNearestValid(static_cast<Axis>(7)), Axis::WorldZAxis);
    EXPECT_EQ(EnumUtility::GetNearestValid(static_cast<Axis>(-4)), Axis::LocalXAxis);
    EXPECT_EQ(EnumUtility::GetNearestValid(static_cast<RotationDirection>(0)), RotationDirection::Clockwise);
    EXPECT_EQ(EnumUtility::GetNearestValid(static_cast<RotationDirection>(-5)), RotationDirection::CounterClockwise);
    EXPECT_EQ(EnumUtility::GetNearestValid(RotationDirection::CounterClockwise), RotationDirection::CounterClockwise);
    // With no members to search, the result is the value 0, not the 3 that was passed in.
    EXPECT_EQ(static_cast<int>(EnumUtility::GetNearestValid(static_cast<Empty>(3))), 0);
    EXPECT_TRUE(log.Lines().empty());

    // A type that is no enum compiles but is answered with false and an error, so this call
    // follows the check for an empty log.
    EXPECT_FALSE(EnumUtility::IsValid(3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "int is not of type Enum."));
}

TEST_F(UtilityTest, AxisVectorsAndSpaces) {
    // Local and world axes share the same unit vectors; only GetSpace tells them apart.
    EXPECT_EQ(AxisExtensions::GetVector(Axis::LocalXAxis), engine::Vector3::Right());
    EXPECT_EQ(AxisExtensions::GetVector(Axis::WorldYAxis), engine::Vector3::Up());
    EXPECT_EQ(AxisExtensions::GetVector(Axis::LocalZAxis), engine::Vector3::Forward());
    EXPECT_EQ(AxisExtensions::GetVector(static_cast<Axis>(9)), engine::Vector3::Zero());
    EXPECT_EQ(AxisExtensions::GetSpace(Axis::LocalYAxis), engine::Space::Self);
    EXPECT_EQ(AxisExtensions::GetSpace(Axis::WorldXAxis), engine::Space::World);
    // An undefined axis yields a Space of -1 along with the zero vector above, so a caller can
    // recognise it by either result.
    EXPECT_EQ(static_cast<int>(AxisExtensions::GetSpace(static_cast<Axis>(9))), -1);
    // Only x and z count: 3 * 3 + 4 * 4 = 25. The height difference of 14 would have added 196.
    EXPECT_EQ(Vector3Utility::SquaredDistanceXZ({1, 5, 1}, {4, -9, 5}), 25.0f);
}

// A checkable object with one rule. The builder is moved in and handed back, so a caller has to
// store the returned value to keep the lines gathered so far.
class Checked : public IErrorCheck {
public:
    ErrorBuilder ErrorCheck(ErrorBuilder builder) override {
        return ErrorCheckUtility::AddToBuilderPositive(std::move(builder), speed, "Speed");
    }
    // Zero is not positive, so a newly made object fails its check until speed is set.
    float speed = 0;
};

TEST_F(UtilityTest, ErrorCheckLinesJoinWithOneBreak) {
    engine::GameObject* go = engine::GameObject::Create("Dead");
    // The Ref is taken while the object still lives. After DestroyImmediate it refers to a
    // destroyed transform, which the check must treat as missing.
    engine::Ref<engine::Transform> dead = go->GetTransform();
    engine::Object::DestroyImmediate(go);

    ErrorBuilder b;
    b = ErrorCheckUtility::AddToBuilderNotNull(std::move(b), dead);
    // The cast gives the null pointer a type. A given name replaces the type name: "Target" here,
    // "Transform" in the call above, which passes none.
    b = ErrorCheckUtility::AddToBuilderNotNull(std::move(b), static_cast<engine::GameObject*>(nullptr), "Target");
    b = ErrorCheckUtility::AddToBuilderEnum(std::move(b), static_cast<Axis>(8));
    b = ErrorCheckUtility::AddToBuilderPositive(std::move(b), NaN, "Width");
    b = ErrorCheckUtility::AddToBuilderPositive(std::move(b), 0.0f, "Height");
    // Text made only of blanks counts as empty and gets the same wording as the null pointer in
    // the next call.
    b = ErrorCheckUtility::AddToBuilderNotNullOrEmpty(std::move(b), " \t", "Title");
    b = ErrorCheckUtility::AddToBuilderNotNullOrEmpty(std::move(b), static_cast<const char*>(nullptr), "Label");
    // A null object cannot run its own check, so it is reported by type name; the nested object
    // below runs its check and adds its line without a prefix.
    Checked* missing = nullptr;
    b = ErrorCheckUtility::AddToBuilder(std::move(b), missing);
    Checked nested;
    b = ErrorCheckUtility::AddToBuilder(std::move(b), &nested);
    // Stops the test before the dereference below if nothing was gathered. Nine calls produce nine
    // lines in call order, with a break between lines and none at the end.
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(*b, "Missing Transform\nMissing Target\nInvalid Axis\nWidth must be positve\nHeight must be positve\n"
                  "Title must be not empty\nLabel must be not empty\nMissing Checked\nSpeed must be positve");

    // Nothing wrong: no builder at all.
    ErrorBuilder clean;
    nested.speed = 1;
    clean = ErrorCheckUtility::AddToBuilder(std::move(clean), &nested);
    clean = ErrorCheckUtility::AddToBuilderEnum(std::move(clean), Axis::LocalXAxis);
    clean = ErrorCheckUtility::AddToBuilderNotNullOrEmpty(std::move(clean), "ok", "Title");
    EXPECT_FALSE(clean.has_value());
}

TEST_F(UtilityTest, ArrayAndSequenceHelpers) {
    std::vector<int> a = {1, 2};
    // Inserting past the end fills the gap: the array of two gets zeros at 2, 3 and 4 so that 9
    // can stand at index 5. An index inside the array shifts the later elements instead.
    ArrayUtility::Insert(a, 5, 9);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 0, 0, 0, 9}));
    ArrayUtility::Insert(a, 1, 7);
    EXPECT_EQ(a, (std::vector<int>{1, 7, 2, 0, 0, 0, 9}));
    ArrayUtility::Insert(a, -1, 3);
    EXPECT_EQ(a.size(), 7u) << "a negative index changes nothing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index -1 is not in range."));
    ArrayUtility::Add(a, 4);
    EXPECT_EQ(a.back(), 4);
    // Seven elements plus the added one make eight, so 7 is the last valid index.
    EXPECT_TRUE(ArrayUtility::IsInRange(a, 7));
    EXPECT_FALSE(ArrayUtility::IsInRange(a, 8));
    EXPECT_FALSE(ArrayUtility::IsInRange(static_cast<std::vector<int>*>(nullptr), 0));
    std::vector<int> copy = a;
    EXPECT_TRUE(ArrayUtility::Equals(a, copy));
    copy.back() = 5;
    EXPECT_FALSE(ArrayUtility::Equals(a, copy));
    EXPECT_FALSE(ArrayUtility::Equals(&a, static_cast<std::vector<int>*>(nullptr)));
    ArrayUtility::Clear(a);
    EXPECT_TRUE(a.empty());

    std::vector<const char*> names = {"x", nullptr, "y"};
    EXPECT_EQ(ArrayExtensions::IndexOf(names, nullptr), 1) << "two absent values are equal";
    // Looks for the very pointer stored in the array, so the result does not depend on whether
    // text or addresses are compared.
    EXPECT_TRUE(ArrayExtensions::Contains(names, names[2]));
    EXPECT_EQ(ArrayExtensions::IndexOf(std::vector<int>{3, 4}, 5), -1);

    using EnumeratorExtensions::EnumeratorExtensions;
    EXPECT_EQ(EnumeratorExtensions::ToElementString(names), "x, NULL, y");
    EXPECT_EQ(EnumeratorExtensions::ToElementString(std::vector<int>{1, 2}, "|"), "1|2");
    EXPECT_EQ(EnumeratorExtensions::ToElementString(std::vector<int>{}), "");
    // Starts at -1 so that both writes show: 3 on success, and 0 when the fast count is refused.
    int count = -1;
    EXPECT_TRUE(EnumeratorExtensions::TryGetFastCount(names, count));
    EXPECT_EQ(count, 3);
    // A filter view cannot know its size without testing the elements, so the fast count declines
    // it and Count has to walk it, finding 1, 3 and 5.
    auto odd = std::vector<int>{1, 2, 3, 4, 5} | std::views::filter([](int v) { return v % 2; });
    EXPECT_FALSE(EnumeratorExtensions::TryGetFastCount(odd, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(EnumeratorExtensions::Count(odd), 3);
    std::vector<int> src = {1, 2, 3};
    auto doubled = EnumeratorExtensions::ToArray(EnumeratorExtensions::Select(src, [](int v) { return v * 2; }));
    EXPECT_EQ(doubled, (std::vector<int>{2, 4, 6}));
}

TEST_F(UtilityTest, ParentSpaceTransformHelpers) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    engine::Transform* t = child->GetTransform();
    // The parent's quarter turn about Y carries forward (0, 0, 1) to (1, 0, 0), and its position
    // adds 10, giving x = 11 and z = 0. The rotation is computed in floats, hence the tolerance.
    engine::Vector3 p = TransformExtensions::ParentTransformPoint(t, {0, 0, 1});
    EXPECT_NEAR(p.x, 11, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    engine::Vector3 back = TransformExtensions::ParentInverseTransformPoint(t, p);
    EXPECT_NEAR(back.z, 1, 1e-4f);
    EXPECT_EQ(TransformExtensions::ParentRotation(t), engine::Quaternion::Euler(0, 90, 0));
    // The parent's 90 degrees and the given 90 degrees about the same axis add up to 180.
    EXPECT_EQ(TransformExtensions::ParentTransformRotation(t, engine::Quaternion::Euler(0, 90, 0)),
              engine::Quaternion::Euler(0, 180, 0));
    // No parent, no transform: the world is the parent.
    EXPECT_EQ(TransformExtensions::ParentTransformPoint(parent->GetTransform(), {1, 2, 3}), engine::Vector3(1, 2, 3));
    EXPECT_EQ(TransformExtensions::ParentRotation(nullptr), engine::Quaternion::Identity());
}

}  // namespace
