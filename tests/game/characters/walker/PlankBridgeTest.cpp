#include <gtest/gtest.h>

#include <memory>

#include "engine/input/ScriptedInput.h"
#include "game/characters/InteractionFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"

namespace interactiontest {
namespace {

// Rir's way to the bed crosses a two-cell gap; a plank lies beside it. During the short pause the player, by
// touch alone, has Deriz take the plank, carry it to the gap's edge, lay it over the gap and step aside; then Rir
// walks over it into the bed. The camera looks straight down on (2, 0) at 60 pixels a unit; one frame is one
// physics step (50 a second).
const std::vector<std::string> BRIDGE = {
    "B..",  // z 6
    "...",  // z 5
    "  .",  // z 4
    "  .",  // z 3
    "...",  // z 2
    "...",  // z 1
    "^..",  // z 0
};

const char* const SCRIPT = R"(# Tap the plank lying at x 2 (its middle at z 3.5).
150 touch 0 400 510
160 lift 0
# Walk to (0, 1), then up to the gap's edge, facing it.
200 touch 0 280 360
240 touch 0 280 435
290 lift 0
# Tap Deriz to lay the plank down.
330 touch 0 280 435
335 lift 0
# Step aside, out of Rir's way.
380 touch 0 400 360
440 lift 0
)";

class PlankBridgeTest : public InteractionTest {};

TEST_F(PlankBridgeTest, DerizBridgesTheGapWithAPlankAndRirWalksOverItIntoTheBed) {
    LoadPuzzle(BRIDGE, {1, 0, 0});
    // The plank as a level places it: it falls onto the floor and comes to rest before the player comes for it.
    engine::GameObject* plank = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Art/Plank"));
    plank->GetTransform()->SetPosition({2, 0.65f, 3.5f});
    SleepwalkerState::SetPause(10);
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
    engine::Gamepad::QueueDisconnect();
    auto script = std::make_shared<engine::ScriptedInput>();
    ASSERT_TRUE(script->Parse(SCRIPT));
    engine::Input::SetScript(script);

    Frames(165);
    EXPECT_TRUE(plank->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpFish);
    Frames(172);  // to the edge, and the tap
    const Vector3 edge = creature->GetTransform()->Position();
    EXPECT_EQ(engine::Mathf::RoundToInt(edge.x), 0);
    EXPECT_EQ(engine::Mathf::RoundToInt(edge.z), 2);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Dropping);
    Frames(40);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_EQ(plank->GetTransform()->Position(), Vector3(0, 0.5f, 3.5f));
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::ShortPause);

    for (int i = 0; i < 50 * 12 && WorldState::CurrentState != WorldState::State::YouWin; ++i) Frames(1);
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::YouWin);
    const Vector3 rir = level.rir->GetTransform()->Position();
    EXPECT_NEAR(rir.y, 1.5f, 0.05f);  // he never dropped
    EXPECT_NEAR(rir.x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace interactiontest
