/*
 * Pins down how positions snap to whole and half cells, how directions snap to an axis, how a
 * rectangle is shifted and how ground height is read. The rounding and direction tests are plain
 * calls on values and need no scene. The height tests place box colliders in a scene first and
 * then query it, so they use a fixture that also puts a global physics switch back afterwards.
 */
#include "game/common/Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/GameFixture.h"

using engine::Vector3;

namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place and treats -0 as equal to 0. A failure is
// reported at these lines, not at the caller's, so loops add a SCOPED_TRACE to tell the cases
// apart.
void ExpectVector(const Vector3& expected, const Vector3& actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.z, actual.z);
}

struct RoundCase {
    float value;
    float whole;  // rule R
    // Doubling first makes half cells whole: 0.75 becomes 1.5, rounds to the even 2 and halves to
    // 1, while 0.3 becomes 0.6, rounds to 1 and halves to 0.5.
    float half;   // R(2v) / 2
};

// The largest float below 0.5. Adding 0.5f to it has no exact float result and gives 1.0f, which
// is why its row expects a whole value of 1.
const float BELOW_HALF = std::nextafter(0.5f, 0.0f);

// Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2, and 0.5 and -0.5 both give 0.
// The same rule applies to quarters on the half grid: 1.25 doubles to 2.5, rounds to 2 and gives
// 1.
TEST(GridRounding, WholeAndHalfCellsRoundHalfToEven) {
    const RoundCase cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.5f, 0.0f, 0.5f},
        {1.5f, 2.0f, 1.5f},
        {2.5f, 2.0f, 2.5f},
        {3.5f, 4.0f, 3.5f},
        {-0.5f, 0.0f, -0.5f},
        {-1.5f, -2.0f, -1.5f},
        {-2.5f, -2.0f, -2.5f},
        {0.25f, 0.0f, 0.0f},
        {0.75f, 1.0f, 1.0f},
        {1.25f, 1.0f, 1.0f},
        {-0.75f, -1.0f, -1.0f},
        {-0.25f, 0.0f, 0.0f},
        {0.3f, 0.0f, 0.5f},
        {2.1f, 2.0f, 2.0f},
        {-1.26f, -1.0f, -1.5f},
        {7.49f, 7.0f, 7.5f},
        {-7.51f, -8.0f, -7.5f},
        {1.75f, 2.0f, 2.0f},
        {-1.25f, -1.0f, -1.0f},
        // The single-precision sum rounds up here: the rule gives 1, not 0.
        {BELOW_HALF, 1.0f, 0.5f},
        {-BELOW_HALF, -1.0f, -0.5f},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        // The y inputs are chosen so that snapping them would show: 7.3 would turn into 7 here,
        // and 0.74 would turn into 0.5 in the half-cell call below. Both must come back bit for
        // bit.
        const Vector3 whole = Grid::GetNearestWholeGridPosition(Vector3(c.value, 7.3f, c.value));
        EXPECT_EQ(c.whole, whole.x);
        EXPECT_EQ(c.whole, whole.z);
        EXPECT_EQ(7.3f, whole.y);
        EXPECT_EQ(c.half, Grid::GetNearestWholeOrHalfGridPosition(c.value));
        const Vector3 half = Grid::GetNearestWholeOrHalfGridPosition(Vector3(c.value, 0.74f, c.value));
        EXPECT_EQ(c.half, half.x);
        EXPECT_EQ(c.half, half.z);
        EXPECT_EQ(0.74f, half.y);
    }
}

TEST(GridRounding, ExamplePositionsAndScale) {
    ExpectVector({2, 7.3f, 0}, Grid::GetNearestWholeGridPosition({2.5f, 7.3f, -0.5f}));
    ExpectVector({4, 0, -2}, Grid::GetNearestWholeGridPosition({3.5f, 0, -2.5f}));
    // Scale rounds y too.
    ExpectVector({2, 0, 2}, Grid::GetNearestGridScale({1.5f, 0.5f, 2.5f}));
}

// The direction is first reduced to its nearest world axis, and only the coordinate on that axis
// is pushed that way; the others round as usual. With (0.9, 0, 0.1) the axis is right, so x goes
// from 2.1 up to 3 while z stays at 4 despite the small z part.
TEST(GridRounding, BiasedSnapFollowsTheNearestWorldDirection) {
    const Vector3 p(2.1f, 0.0f, 4.4f);
    ExpectVector({3, 0, 4}, Grid::GetNearestWholeGridPosition(p, {0.9f, 0, 0.1f}));
    ExpectVector({2, 0, 4}, Grid::GetNearestWholeGridPosition(p, {-1, 0, 0}));
    ExpectVector({2, 0, 4}, Grid::GetNearestWholeGridPosition(p, {0, 1, 0}));
    ExpectVector({2, 0, 5}, Grid::GetNearestWholeGridPosition(p, {0, 0, 1}));
    // Back is the nearest axis, so 4.9 goes down to 4 where plain rounding would give 5.
    ExpectVector({2, 0, 4}, Grid::GetNearestWholeGridPosition({2.1f, 0, 4.9f}, {0.2f, 0, -1}));
    // A half stays on the even neighbour along the unbiased axis.
    ExpectVector({3, 5, 2}, Grid::GetNearestWholeGridPosition({2.5f, 5, 2.5f}, {1, 0, 0}));
}

TEST(GridDirections, TablesAreInClockwiseOrder) {
    // The size is asserted before any indexing, so a shorter table ends the test instead of being
    // read past its end.
    ASSERT_EQ(4u, Grid::gridDirections.size());
    ExpectVector(Vector3::Forward(), Grid::gridDirections[0]);
    ExpectVector(Vector3::Right(), Grid::gridDirections[1]);
    ExpectVector(Vector3::Back(), Grid::gridDirections[2]);
    ExpectVector(Vector3::Left(), Grid::gridDirections[3]);
    ASSERT_EQ(6u, Grid::worldDirections.size());
    // The first four world directions repeat the grid directions in the same order, so a tie among
    // them falls the same way in both lookups.
    for (int i = 0; i < 4; ++i) ExpectVector(Grid::gridDirections[i], Grid::worldDirections[i]);
    ExpectVector(Vector3::Up(), Grid::worldDirections[4]);
    ExpectVector(Vector3::Down(), Grid::worldDirections[5]);
}

// When two entries are equally near, the one with the lower table index wins: (-1, 0, 1) lies
// between forward (0) and left (3) and gives forward. A zero vector favours no entry and also
// gives forward.
TEST(GridDirections, NearestDirectionWithTiesToTheEarlierEntry) {
    struct Case {
        Vector3 direction;
        Vector3 grid;
        Vector3 world;
    };
    const Case cases[] = {
        {{0.2f, 0, 0.9f}, Vector3::Forward(), Vector3::Forward()},
        {{0.9f, 0.3f, -0.1f}, Vector3::Right(), Vector3::Right()},
        {{-0.1f, 0, -3}, Vector3::Back(), Vector3::Back()},
        {{-5, 0, 0.2f}, Vector3::Left(), Vector3::Left()},
        // Ties between two grid directions.
        {{1, 0, 1}, Vector3::Forward(), Vector3::Forward()},
        {{1, 0, -1}, Vector3::Right(), Vector3::Right()},
        {{-1, 0, -1}, Vector3::Back(), Vector3::Back()},
        {{-1, 0, 1}, Vector3::Forward(), Vector3::Forward()},
        // Straight up is 90 degrees from every grid direction: forward keeps it.
        {{0, 1, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, -0.9f, 0.5f}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 0}, Vector3::Forward(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        ExpectVector(c.grid, Grid::GetNearestGridDirection(c.direction));
        ExpectVector(c.world, Grid::GetNearestWorldDirection(c.direction));
    }
}

// The input is snapped to a grid direction before the turn, so the result is a table entry even
// for a diagonal or zero input. Left, the last entry, has to wrap round to forward.
TEST(GridDirections, ClockwiseTurnOfTheNearestDirection) {
    ExpectVector(Vector3::Right(), Grid::RotateGridDirectionClockwise(Vector3::Forward()));
    ExpectVector(Vector3::Back(), Grid::RotateGridDirectionClockwise(Vector3::Right()));
    ExpectVector(Vector3::Left(), Grid::RotateGridDirectionClockwise(Vector3::Back()));
    ExpectVector(Vector3::Forward(), Grid::RotateGridDirectionClockwise(Vector3::Left()));
    // (1, 0, 1) is nearest to forward by the tie-break.
    ExpectVector(Vector3::Right(), Grid::RotateGridDirectionClockwise({1, 0, 1}));
    // Zero counts as forward, so one turn gives right.
    ExpectVector(Vector3::Right(), Grid::RotateGridDirectionClockwise({0, 0, 0}));
}

TEST(GridRect, AddOffsetMovesKeepingTheSize) {
    // Only the corner moves: 10 - 5 = 5 and 20 + 2.5 = 22.5, with 30 and 40 kept.
    const engine::Rect r = Grid::AddOffset({10, 20, 30, 40}, {-5, 2.5f});
    EXPECT_EQ(engine::Rect(5, 22.5f, 30, 40), r);
}

// The ray starts 10,000 units up, so the physics engine's single precision leaves about 1e-3 on the hit.
constexpr float HEIGHT_TOLERANCE = 0.005f;

class GridHeightTest : public gametest::GameTest {
protected:
    // The switch is static and outlives a test, so it is set back here, which also happens after a
    // failed expectation. Otherwise later height tests would miss triggers.
    void TearDown() override {
        engine::Physics::queriesHitTriggers = true;
        GameTest::TearDown();
    }
    // A unit box whose top is at `top`.
    static engine::BoxCollider* Block(float x, float top, float z, int layer) {
        engine::GameObject* o = engine::GameObject::Create("Block");
        o->SetLayer(layer);
        // The position is the centre of the box, half a unit below its top: a top of 3 puts the
        // centre at 2.5.
        o->GetTransform()->SetPosition({x, top - 0.5f, z});
        return o->AddComponent<engine::BoxCollider>();
    }
};

// A missing ground must stay distinct from ground at height 0. NaN is unequal to every number,
// itself included, so callers have to use isnan and not a comparison.
TEST_F(GridHeightTest, NothingBelowGivesNotANumber) {
    const float height = Grid::GetHeight({3, -50, 2});
    EXPECT_TRUE(std::isnan(height));
    EXPECT_NE(0.0f, height);
}

// Blocks stand two units apart and are one unit wide, which leaves x = 3 as a gap. At x = 8 the
// ray has to pass through the layer 9 box, whose top is at 5, to find the ground at 0.5. Starting
// heights of 500 and -7 show that the y given has no effect on the result.
TEST_F(GridHeightTest, OnlyGroundLayersAreHitAndTheStartHeightIsIgnored) {
    Block(0, 1.0f, 0, 0);
    Block(2, 2.0f, 0, 8);
    Block(4, 3.0f, 0, 21);
    Block(6, 4.0f, 0, 5);  // not ground
    Block(8, 5.0f, 0, 9);  // not ground, above a ground block
    Block(8, 0.5f, 0, 0);
    EXPECT_NEAR(1.0f, Grid::GetHeight({0, 0, 0}), HEIGHT_TOLERANCE);
    EXPECT_NEAR(1.0f, Grid::GetHeight({0.2f, 500, -0.3f}), HEIGHT_TOLERANCE);
    EXPECT_NEAR(2.0f, Grid::GetHeight({2, -7, 0}), HEIGHT_TOLERANCE);
    EXPECT_NEAR(3.0f, Grid::GetHeight({4, 0, 0}), HEIGHT_TOLERANCE);
    EXPECT_TRUE(std::isnan(Grid::GetHeight({6, 0, 0})));
    EXPECT_NEAR(0.5f, Grid::GetHeight({8, 0, 0}), HEIGHT_TOLERANCE);
    EXPECT_TRUE(std::isnan(Grid::GetHeight({3, 0, 0})));
}

// The same trigger box is queried with the switch on and then off; the first expectation relies on
// the switch being on when the test starts.
TEST_F(GridHeightTest, TriggersFollowTheGlobalSwitch) {
    Block(0, 1.0f, 0, 0)->SetIsTrigger(true);
    EXPECT_NEAR(1.0f, Grid::GetHeight({0, 0, 0}), HEIGHT_TOLERANCE);
    engine::Physics::queriesHitTriggers = false;
    EXPECT_TRUE(std::isnan(Grid::GetHeight({0, 0, 0})));
}

}  // namespace
