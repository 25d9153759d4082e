/*
 * Plays the walker test scene frame by frame and watches the sleepwalker from outside, without
 * steering him. The first test logs his turns and movement states until the bed wins the level,
 * then compares the route and the end position. The second samples the footprint preview during
 * the first part of the same walk. What lasts only a few frames is latched in flags, because a
 * check after the loop would miss it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/walker/EntityMovement.h"

namespace walkertest {
namespace {

// The developers' walker level, from its scene file with the project's layers, played to the bed.
class TestLevel : public gametest::SceneFileTest {
protected:
};

TEST_F(TestLevel, RirWalksTheWholeRouteIntoTheBed) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Walker"));
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    ASSERT_NE(rir, nullptr);
    EntityMovement* walker = rir->GetComponent<EntityMovement>();
    std::vector<std::string> turns;
    bool blown = false, jumped = false;
    Vector3 last;
    // Stops at the win or after 1800 frames, so a walker who gets stuck fails the checks instead
    // of hanging the test.
    for (int i = 0; i < 60 * 30 && WorldState::CurrentState != WorldState::State::YouWin; ++i) {
        engine::Runtime::Get().Frame();
        const Vector3 d = walker->MoveDirection();
        // Logs a change of direction with the rounded cell it happened on. The previous direction
        // must not be zero, so setting off from a standstill is not a turn.
        if (!(d == last) && last.SqrMagnitude() > 0)
            turns.push_back(std::string(1, DirectionLetter(d)) + " at " +
                            std::to_string(engine::Mathf::RoundToInt(rir->GetTransform()->Position().x)) + "," +
                            std::to_string(engine::Mathf::RoundToInt(rir->GetTransform()->Position().z)));
        last = d;
        // Being blown and jumping are over long before the bed is reached, so each flag stays set
        // once its state has been seen.
        blown |= walker->state->CurrentState() == EntityMovementStates::State::BeingBlown;
        jumped |= walker->state->CurrentState() == EntityMovementStates::State::Jumping;
    }
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::YouWin);
    // He walks along z 0 to x 3, turns towards negative z, and turns west at z -2. He still ends
    // at z -4, so the last two units sideways come without a turn in this list.
    EXPECT_EQ(turns, (std::vector<std::string>{"v at 3,0", "< at 3,-2"}));
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(blown);
    EXPECT_NEAR(rir->GetTransform()->Position().x, -5.0f, 0.5f);
    EXPECT_NEAR(rir->GetTransform()->Position().z, -4.0f, 0.1f);
    EXPECT_LT(engine::Time::TimeSinceLevelLoad(), 15.0f);
}

TEST_F(TestLevel, TheRoutePreviewShowsTheTurnAtTheBlockAndTheGlovesWay) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Walker"));
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    ASSERT_NE(rir, nullptr);
    auto* preview = rir->GetComponent<SleepwalkerFootprints>();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->footprints.size(), 5u);
    // The prints of the scene's template carry their pictures.
    EXPECT_TRUE(preview->footprints[0]->turnRightFeet);
    // Finds a visible print by its rounded cell, so one at x 2.6, z 0.2 counts as (3, 0). Hidden
    // prints are skipped, and null means that no print is shown there now.
    auto printAt = [preview](int x, int z) -> FootprintHandling* {
        for (const auto& print : preview->footprints) {
            const Vector3 p = print->Transform()->Position();
            if (print->IsShown() && engine::Mathf::RoundToInt(p.x) == x && engine::Mathf::RoundToInt(p.z) == z)
                return print.Get();
        }
        return nullptr;
    };
    // The five prints are reused along the way, so each sight has to be caught in the frame that
    // shows it.
    bool turnAtBlock = false, gloveWay = false;
    for (int i = 0; i < 60 * 6; ++i) {
        engine::Runtime::Get().Frame();
        if (FootprintHandling* p = printAt(3, 0); p && p->Feet() == FootprintHandling::FootprintDirection::Right)
            turnAtBlock = true;
        // The glove at (3, -2) turns him left (west): the print beyond it shows that way.
        if (FootprintHandling* p = printAt(2, -2); p && p->Transform()->Forward().x < -0.9f) gloveWay = true;
        // Not even while he jumps over the gap.
        EXPECT_FALSE(preview->InDanger()) << "no drop lies on his way, at " << engine::Time::Now();
    }
    EXPECT_TRUE(turnAtBlock);
    EXPECT_TRUE(gloveWay);
}

}  // namespace
}  // namespace walkertest
