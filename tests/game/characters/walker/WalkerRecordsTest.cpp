/*
 * Steps a walker through blow, jump and glove records filled in by hand, so that no fan,
 * trampoline or glove has to stand in the level. SetUp builds a long bare floor and runs one
 * frame, after which the walker walks along x. Each test then puts him at its start, hands him a
 * record, sets the matching state and runs frames, checking the position or direction that
 * results. The expected numbers hold only while one frame is exactly one physics step.
 */
#include <gtest/gtest.h>

#include "game/characters/WalkerFixture.h"
#include "game/characters/walker/EntityMovement.h"

namespace walkertest {
namespace {

// A walker made to follow hand-made records on a long floor, one physics step per frame.
class WalkerRecords : public WalkerTest {
protected:
    // The map holds floor alone, so the walker comes from the extras callback, which stores him in
    // the level for Load to give back. The frame at the end has to run after the walker pointer is
    // fetched and before a test sets a state of its own.
    void SetUp() override {
        WalkerTest::SetUp();
        OnePhysicsStepPerFrame();
        level.map = {std::string(12, '.')};
        level.extras = [](WalkerLevel& l, engine::Scene& s) { l.rir = l.Sleepwalker(s, l.Cell(0, 0), {1, 0, 0}); };
        rir = Load(level);
        walker = Walker(rir);
        Frames(1);  // out of Spawning
    }
    float X() const { return rir->GetTransform()->Position().x; }

    WalkerLevel level;
    engine::GameObject* rir = nullptr;
    EntityMovement* walker = nullptr;
};

// The curve scales the added speed. With a curve of 0 the first step is the plain 0.06, which is 3
// units a second for 0.02 seconds. The second curve returns its argument, and the step of 0.1 is
// (3 + 2 * 1) * 0.02, so the argument is 1 where the blow starts.
TEST_F(WalkerRecords, BlowSpeedFollowsTheFansCurve) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        float firstStep;
    };
    const Case cases[] = {
        {"no boost", [](float) { return 0.0f; }, 0.06f},
        {"full boost at the start", [](float r) { return r; }, 0.1f},
    };
    for (const Case& c : cases) {
        // All cases share one walker, so each starts by putting him back; otherwise X would still
        // hold the last case's step.
        rir->GetComponent<engine::Rigidbody>()->SetPosition({0, 1.5f, 0});
        auto blow = std::make_shared<BlowInformation>(nullptr, 1.5f);
        blow->BlowDirection = {1, 0, 0};
        blow->BlowerStartPosition = {0, 1.5f, 0};
        blow->MaximumAddedBlowSpeed = 2.0f;
        blow->BlowMethodDelegate = c.curve;
        walker->currentBlowInformation = blow;
        walker->state->SetCurrentState(EntityMovementStates::State::BeingBlown);
        // No fan behind the record: its end is its start and it is not legal, so it ends where it stands; give it
        // a target instead through the sub-state of a pending jump.
        auto jump = std::make_shared<JumpInformation>();
        // The target lies 5 units off, far beyond one step, so the blow cannot end within the
        // single frame that is measured.
        jump->TrampolineStartPosition = {5, 1.5f, 0};
        walker->currentJumpInformation = jump;
        walker->state->SetCurrentSubState(EntityMovementStates::SubState::AboutToJump);
        Frames(1);
        EXPECT_NEAR(X(), c.firstStep, 1e-4f) << c.name;
    }
}

// LerpJump is the point on the ground line and moves 0.1 a step, that is (3 + 2) * 0.02. The
// height comes from the curve at the covered share of the line: after step 5, p is 0.5 / 3, and
// the lift is 20 * 0.1667 * 0.8333, about 2.78, above the starting height of 1.5.
TEST_F(WalkerRecords, AJumpAdvancesAlongItsGroundLineAndLiftsByTheCurve) {
    auto jump = std::make_shared<JumpInformation>();
    jump->TrampolineStartPosition = {0, 1.5f, 0};
    jump->TrampolineEndPosition = {3, 1.5f, 0};
    jump->LerpJump = jump->TrampolineStartPosition;
    jump->JumpDirection = {1, 0, 0};
    jump->MaximumAddedJumpSpeed = 2.0f;
    // A parabola that is 0 at both ends and peaks at 5 halfway.
    jump->JumpMethodDelegate = [](float p) { return 4.0f * 5.0f * p * (1.0f - p); };
    rir->GetComponent<engine::Rigidbody>()->SetPosition({0, 1.5f, 0});
    walker->currentJumpInformation = jump;
    walker->hasSafeLanding = true;
    walker->state->SetCurrentState(EntityMovementStates::State::Jumping);
    // Five steps cover 0.5 of the 3 units, so the jump is still in the air at the last check.
    for (int step = 1; step <= 5; ++step) {
        Frames(1);
        EXPECT_NEAR(jump->LerpJump.x, 0.1f * step, 1e-4f);
        const float p = 0.1f * step / 3.0f;
        EXPECT_NEAR(rir->GetTransform()->Position().y, 1.5f + 20.0f * p * (1 - p), 0.02f);
    }
}

// Both records are active at once: the blow decides where he moves, the glove only which way he
// will walk later. Twelve steps carry him past the glove's centre at 0.5, and X above 0.6 shows
// that he was not held there.
TEST_F(WalkerRecords, AGloveWhileBlownOnlyChangesTheWayHeWalksAfterwards) {
    rir->GetComponent<engine::Rigidbody>()->SetPosition({0, 1.5f, 0});
    auto glove = std::make_shared<GloveInformation>();
    glove->Direction = {0, 0, 1};
    glove->StartPosition = {0.5f, 1.5f, 0};
    walker->currentGloveInformation = glove;
    walker->state->SetCurrentSubSubState(EntityMovementStates::SubSubState::AboutToBeTurned);
    auto blow = std::make_shared<BlowInformation>(nullptr, 1.5f);
    blow->BlowDirection = {1, 0, 0};
    blow->BlowerStartPosition = {0, 1.5f, 0};
    auto jump = std::make_shared<JumpInformation>();
    jump->TrampolineStartPosition = {4, 1.5f, 0};
    walker->currentBlowInformation = blow;
    walker->currentJumpInformation = jump;
    walker->state->SetCurrentState(EntityMovementStates::State::BeingBlown);
    walker->state->SetCurrentSubState(EntityMovementStates::SubState::AboutToJump);
    for (int i = 0; i < 12; ++i) Frames(1);
    EXPECT_EQ(walker->MoveDirection(), Vector3(0, 0, 1));
    EXPECT_NEAR(rir->GetTransform()->Position().z, 0.0f, 1e-4f);  // still blown along x
    EXPECT_GT(X(), 0.6f);
}

// At 0.06 a step he needs about 34 of the 60 steps to reach the centre at x 2, which is not a
// multiple of his step. The remaining steps take him along z, by more than 1 unit.
TEST_F(WalkerRecords, AGloveWhileWalkingPutsHimExactlyOnItsCentre) {
    rir->GetComponent<engine::Rigidbody>()->SetPosition({0, 1.5f, 0});
    auto glove = std::make_shared<GloveInformation>();
    glove->Direction = {0, 0, 1};
    glove->StartPosition = {2, 1.5f, 0};
    walker->currentGloveInformation = glove;
    walker->state->SetCurrentSubSubState(EntityMovementStates::SubSubState::AboutToBeTurned);
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(walker->MoveDirection(), Vector3(0, 0, 1));
    EXPECT_NEAR(X(), 2.0f, 1e-4f);  // the snap onto the centre wins over the step he was taking
    EXPECT_GT(rir->GetTransform()->Position().z, 1.0f);
}

}  // namespace
}  // namespace walkertest
