/*
 * Checks the height curve and the jump record that a trampoline hands to a walker. Each test
 * describes a small level through level.map and a level.extras callback, loads it, runs one frame
 * and then reads the component. The curve takes progress through the jump and gives a height
 * relative to the trampoline, so it starts at 0 and ends at the height difference of the landing.
 */
#include <gtest/gtest.h>

#include "game/characters/WalkerFixture.h"
#include "game/characters/walker/JumpInformation.h"
#include "game/level/mechanisms/Trampoline.h"

namespace walkertest {
namespace {

class TrampolineCurve : public WalkerTest {
protected:
    // A trampoline on a floor at height 0 launching onto a floor `landing` higher.
    Trampoline* Make(float landing) {
        level.map = {"."};
        level.extras = [this, landing](WalkerLevel& l, engine::Scene& s) {
            // The unit box is centred half a unit below `landing`, so its top face lies exactly at
            // that height: for 1 the centre is at 0.5 and the top at 1.
            l.Box(s, "Floor", {4, landing - 0.5f, 0}, {1, 1, 1}, false, FLOOR_LAYER, "Floor");
            pad = l.TrampolineTo(s, l.Cell(0, 0), {4, landing, 0});
        };
        Load(level);
        engine::Runtime::Get().Frame();
        return pad->GetComponent<Trampoline>();
    }
    WalkerLevel level;
    engine::GameObject* pad = nullptr;
};

TEST_F(TrampolineCurve, ALevelJumpPeaksAtItsHeightHalfWay) {
    Trampoline* t = Make(0.0f);
    const auto curve = t->JumpMethodDelegate();
    EXPECT_NEAR(curve(0.0f), 0.0f, 1e-5f);
    // The level curve is a parabola with its peak of 5 at half way, 4 * 5 * p * (1 - p): at a
    // quarter this gives 20 * 0.25 * 0.75 = 3.75.
    EXPECT_NEAR(curve(0.25f), 3.75f, 1e-4f);
    EXPECT_NEAR(curve(0.5f), 5.0f, 1e-4f);
    EXPECT_NEAR(curve(1.0f), 0.0f, 1e-4f);
    // Progress outside the jump holds its ends.
    EXPECT_NEAR(curve(-0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(curve(1.5f), 0.0f, 1e-4f);
}

TEST_F(TrampolineCurve, UnevenEndsLandAtTheHeightDifference) {
    // One trampoline up a step, one down a step, side by side.
    level.map = {".", " ", "."};
    std::vector<std::pair<float, engine::GameObject*>> pads;
    level.extras = [&pads](WalkerLevel& l, engine::Scene& s) {
        for (const auto& [row, landing] : {std::pair{0, 1.0f}, std::pair{2, -1.0f}}) {
            const Vector3 target = l.Cell(4, row) + Vector3(0, landing, 0);
            l.Box(s, "Floor", target + Vector3(0, -0.5f, 0), {1, 1, 1}, false, FLOOR_LAYER, "Floor");
            pads.emplace_back(landing, l.TrampolineTo(s, l.Cell(0, row), target));
        }
    };
    Load(level);
    engine::Runtime::Get().Frame();
    for (const auto& [landing, o] : pads) {
        const auto curve = o->GetComponent<Trampoline>()->JumpMethodDelegate();
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-5f) << landing;
        EXPECT_NEAR(curve(1.0f), landing, 1e-4f) << landing;
        // Past the end the curve must hold the landing height, not fall back to 0 or go on down.
        EXPECT_NEAR(curve(2.0f), landing, 1e-4f) << landing;
        // It still rises well above both ends on the way.
        EXPECT_GT(curve(0.5f), std::max(0.0f, landing) + 3.0f) << landing;
    }
}

TEST_F(TrampolineCurve, TheRecordRunsFromTheTrampolineToItsTargetAtTheWalkersHeight) {
    Trampoline* t = Make(1.0f);
    EXPECT_TRUE(t->StartPosition == Vector3(0, 0, 0));
    EXPECT_TRUE(t->EndPosition == Vector3(4, 1, 0));
    std::shared_ptr<JumpInformation> jump = t->GetJumpInformation(1.5f);
    // The direction is flat: the way from (0, 0, 0) to (4, 1, 0) loses its height before it is
    // normalized, leaving (1, 0, 0).
    EXPECT_TRUE(jump->JumpDirection == Vector3(1, 0, 0));
    EXPECT_TRUE(jump->TrampolineStartPosition == Vector3(0, 1.5f, 0));
    // The walker's height of 1.5 is added at both ends, so the end at 1 becomes 2.5.
    EXPECT_TRUE(jump->TrampolineEndPosition == Vector3(4, 2.5f, 0));
    EXPECT_TRUE(jump->LerpJump == jump->TrampolineStartPosition);
    EXPECT_FLOAT_EQ(jump->MaximumAddedJumpSpeed, 2.0f);
    // Each record has a curve of its own.
    EXPECT_NEAR(jump->JumpMethodDelegate(1.0f), 1.0f, 1e-4f);
}

TEST_F(TrampolineCurve, ATargetOverNoFloorKeepsTheMarkersHeight) {
    level.map = {"."};
    // No box is added here, so nothing lies under the target and the end keeps the marker's own
    // 0.25.
    level.extras = [this](WalkerLevel& l, engine::Scene& s) { pad = l.TrampolineTo(s, l.Cell(0, 0), {3, 0.25f, 0}); };
    Load(level);
    engine::Runtime::Get().Frame();
    Trampoline* t = pad->GetComponent<Trampoline>();
    EXPECT_FLOAT_EQ(t->EndPosition.y, 0.25f);
    EXPECT_TRUE(std::isfinite(t->JumpMethodDelegate()(0.5f)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no floor under its target"));
}

}  // namespace
}  // namespace walkertest
