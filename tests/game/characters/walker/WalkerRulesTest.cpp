/*
 * Checks the single rules a walker obeys: when a goal counts as reached, how he and his model
 * turn, which tiles he blocks, how he starts, falls and snaps to the grid, and what makes him
 * stand still. Standing loads a short row of floor with the sleepwalker in it, and most tests then
 * run one frame to bring him out of Spawning before they set fields or call methods directly.
 * Where a test counts distance or angle per step, OnePhysicsStepPerFrame is called before the
 * level is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"

namespace walkertest {
namespace {

// A walker standing on one floor tile, world state Playing.
class WalkerRules : public WalkerTest {
protected:
    // Loads the row with the sleepwalker on its second cell. The callback stays in the level after
    // this call returns, so it copies the facing and does not refer to the caller's argument.
    engine::GameObject* Standing(const Vector3& facing = {1, 0, 0}, const std::string& row = "...") {
        level.map = {row};
        level.extras = [facing](WalkerLevel& l, engine::Scene& s) { l.rir = l.Sleepwalker(s, l.Cell(1, 0), facing); };
        return Load(level);
    }
    WalkerLevel level;
};

// HasReachedGoal judges by the ground distance to the target, the coming step and the distance
// remembered from the last call. An infinite remembered distance keeps the last of these out of
// play, so the other cases test only the position and the step.
TEST_F(WalkerRules, ReachedTest) {
    OnePhysicsStepPerFrame();
    engine::GameObject* rir = Standing();
    EntityMovement* w = Walker(rir);
    Frames(1);  // leaves Spawning: moving right
    ASSERT_EQ(w->state->CurrentState(), EntityMovementStates::State::Walking);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 position, target, next;
        float last;
        bool reached;
    };
    // Each coming step is about 0.06 long. At 10 neighbouring floats lie roughly 1e-6 apart, so
    // the two cases there differ from an exact step by about one float in either direction. In the
    // case with 0.5 remembered, the square distance is 1, which has grown, so the goal counts as
    // passed although it is still ahead.
    const Case cases[] = {
        {"ahead, out of reach", {0, 0, 0}, {1, 0, 0}, {0.06f, 0, 0}, inf, false},
        {"within one step", {0, 0, 0}, {0.05f, 0, 0}, {0.06f, 0, 0}, inf, true},
        {"overshot", {0, 0, 0}, {0.06f, 0, 0}, {0.06f, 0, 0}, inf, true},
        // One step away, whichever way the squares round.
        {"one step away at 10", {10, 0, 0}, {10.06f, 0, 0}, {10.06f + 1e-6f, 0, 0}, inf, true},
        {"one step away at 10, rounded short", {10, 0, 0}, {10.06f + 1e-6f, 0, 0}, {10.06f, 0, 0}, inf, true},
        {"behind", {0, 0, 0}, {-1, 0, 0}, {0.06f, 0, 0}, inf, true},
        {"farther than last time", {0, 0, 0}, {1, 0, 0}, {0.06f, 0, 0}, 0.5f, true},
        {"height does not count", {0, 0, 0}, {0.05f, 5, 0}, {0.06f, 0, 0}, inf, true},
    };
    for (const Case& c : cases) {
        // The call overwrites this field, so it is set again before each case.
        w->lastTargetSquareDistance = c.last;
        EXPECT_EQ(w->HasReachedGoal(c.position, c.target, c.next), c.reached) << c.name;
        // The stored value is measured from the current position, not from the next one: 1 in the
        // first case, where the next position would give 0.8836. It is stored whether or not the
        // goal was reached.
        EXPECT_FLOAT_EQ(w->lastTargetSquareDistance, Extensions::XZSquareMagnitude(c.position, c.target)) << c.name;
    }
}

// Instant turns are compared by the facing they end in. A half turn ends the same whichever way it
// goes, so its direction shows only in the slow turn at the end.
TEST_F(WalkerRules, ModelTurnsClockwiseTheShortWayAtItsSpeed) {
    OnePhysicsStepPerFrame();
    engine::GameObject* rir = Standing({0, 0, 1});
    EntityMovement* w = Walker(rir);
    struct Case {
        Vector3 from, to;
        float degrees;  // yaw change, clockwise seen from above positive
    };
    const Case instant[] = {{{0, 0, 1}, {0, 0, -1}, 180},
                            {{0, 0, 1}, {1, 0, 0}, 90},
                            {{0, 0, 1}, {-1, 0, 0}, -90},
                            {{1, 0, 0}, {0, 0, 1}, -90}};
    for (const Case& c : instant) {
        w->model->SetRotation(LookAlong(c.from));
        w->RotateModel(c.to, true);
        EXPECT_EQ(w->model->Forward(), c.to) << c.degrees;
        // The sign: a quarter turn clockwise from forward faces right.
        if (c.degrees == 90) {
            EXPECT_GT(w->model->Forward().x, 0.99f);
        }
    }
    // Not instant: 30 degrees a second, 0.6 degrees in one physics step, clockwise on a half turn.
    Frames(1);  // leaves Spawning facing forward
    w->model->SetRotation(LookAlong({0, 0, 1}));
    // The model faces forward while the walker's direction is now back, which leaves a half turn
    // to make. The model makes it even with moves switched off.
    w->SetMoveDirection({0, 0, -1});
    w->moves = false;
    Frames(1);
    const Vector3 f = w->model->Forward();
    // atan2 of x over z gives the yaw from forward, positive when clockwise from above, and
    // 57.29578 turns radians into degrees. A step the other way round would give -0.6.
    EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, 0.6f, 1e-3f);
}

// At x 2.5, facing right, he stands between the tiles 2 and 3 and blocks both. Tile 1 is behind
// him and tile 5 in z is beside his line, so neither is blocked.
TEST_F(WalkerRules, BlockingTilesAlongTheLineOfMotion) {
    OnePhysicsStepPerFrame();
    engine::GameObject* rir = Standing();
    EntityMovement* w = Walker(rir);
    Frames(1);
    // No frame runs after this, so he is still exactly here when the tiles are asked for.
    rir->GetTransform()->SetPosition({2.5f, 1.5f, 4});
    EXPECT_TRUE(w->IsBlockingTile({2, 0, 4}));
    EXPECT_TRUE(w->IsBlockingTile({3, 0, 4}));
    EXPECT_FALSE(w->IsBlockingTile({1, 0, 4}));
    EXPECT_FALSE(w->IsBlockingTile({2, 0, 5}));
    w->state->SetCurrentState(EntityMovementStates::State::Idle);  // a walker that does not move blocks nothing
    EXPECT_FALSE(w->IsBlockingTile({2, 0, 4}));
}

// The facing (0.6, 0, 0.8) lies nearer to forward, with a dot product of 0.8 against 0.6 for
// right. The first frame only settles the direction and the state; the walk of 0.06 a step begins
// with the second.
TEST_F(WalkerRules, LeavesSpawningAlongTheEarlierDirectionAndThenStepsAtItsSpeed) {
    OnePhysicsStepPerFrame();
    engine::GameObject* rir = Standing(Vector3(0.6f, 0, 0.8f));
    EntityMovement* w = Walker(rir);
    const Vector3 start = rir->GetTransform()->Position();
    Frames(1);
    EXPECT_EQ(w->MoveDirection(), Vector3(0, 0, 1));  // the nearest grid direction of its forward
    EXPECT_EQ(w->state->CurrentState(), EntityMovementStates::State::Walking);
    EXPECT_NEAR((rir->GetTransform()->Position() - start).Magnitude(), 0.0f, 1e-4f);  // no move while leaving Spawning
    Frames(1);
    EXPECT_NEAR(rir->GetTransform()->Position().z - start.z, 0.06f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(rir->GetTransform()->Position().z - start.z, 0.12f, 1e-4f);
}

TEST_F(WalkerRules, WalkingIntoAGapHeFallsAndStopsWalking) {
    level.map = {">. "};
    engine::GameObject* rir = Load(level);
    const WalkTrace trace = Walk(rir, 3);
    // Only the first two cells are compared, as what follows them belongs to the fall.
    EXPECT_EQ(trace.Text().substr(0, 7), "0,0 1,0");
    EXPECT_LT(rir->GetTransform()->Position().y, -3.0f);
    EXPECT_FALSE(Walker(rir)->moves);
    EXPECT_NEAR(rir->GetTransform()->Position().x, 2.0f, 0.5f);  // he dropped off the edge, not far past it
}

// Collide puts him on the nearest whole cell, turns him a quarter clockwise and makes him wait. A
// half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
TEST_F(WalkerRules, CollideSnapsHalvesToEven) {
    engine::GameObject* rir = Standing();
    EntityMovement* w = Walker(rir);
    Frames(1);
    for (auto [x, expected] : {std::pair{2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, 0.0f}, {2.49f, 2.0f}}) {
        // The last Collide turned him to face back, so the direction is restored for each case.
        w->SetMoveDirection({1, 0, 0});
        rir->GetComponent<engine::Rigidbody>()->SetPosition({x, 1.5f, 0});
        w->Collide();
        EXPECT_FLOAT_EQ(rir->GetTransform()->Position().x, expected) << x;
        EXPECT_EQ(w->MoveDirection(), Vector3(0, 0, -1));
        // No frame runs between the cases, yet the counter is 1 after each call: it is set, not
        // added to.
        EXPECT_EQ(w->waitWithMovementCounter, 1);
    }
    // He faces back after the loop, and a quarter turn counter-clockwise from there faces right.
    w->Collide(true);  // counter-clockwise
    EXPECT_EQ(w->MoveDirection(), Vector3(1, 0, 0));
}

// Each case loads its own level and lets him start walking before the world changes, so a case
// without movement shows a walker who was stopped. Losing is the one state here that
// movesWhenLosing is shown to override.
TEST_F(WalkerRules, NoWalkerMovesOnceRirIsDeadOrTimeStandsOrTheLevelIsLost) {
    struct Case {
        const char* name;
        WorldState::State world;
        SleepwalkerState::State rir;
        bool movesWhenLosing;
        bool moves;
    };
    const Case cases[] = {
        {"playing", WorldState::State::Playing, SleepwalkerState::State::Walking, false, true},
        {"rir dead", WorldState::State::Playing, SleepwalkerState::State::Dead, false, false},
        {"losing", WorldState::State::Losing, SleepwalkerState::State::Walking, false, false},
        {"losing, keeps moving", WorldState::State::Losing, SleepwalkerState::State::Walking, true, true},
        {"short pause, waits", WorldState::State::ShortPause, SleepwalkerState::State::Idle, false, false},
        {"pre-play", WorldState::State::PrePlay, SleepwalkerState::State::Idle, false, false},
    };
    for (const Case& c : cases) {
        engine::GameObject* rir = Standing();
        EntityMovement* w = Walker(rir);
        Frames(2);
        WorldState::CurrentState = c.world;
        SleepwalkerState::CurrentState = c.rir;
        SleepwalkerState::endPauseAt = 1e9f;  // the short pause does not end here
        w->movesWhenLosing = c.movesWhenLosing;
        // Taken after the states are set, so the distance walked before does not count. The margin
        // of 0.05 is just under one step of 0.06.
        const float x = rir->GetTransform()->Position().x;
        Frames(6);
        EXPECT_EQ(rir->GetTransform()->Position().x > x + 0.05f, c.moves) << c.name;
    }
}

}  // namespace
}  // namespace walkertest
