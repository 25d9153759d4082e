/*
 * Checks that a block cannot be picked up while its ObjectSpawner is still moving it into place.
 * The creature presses interact twice from the same spot, once during the drop and once after it,
 * so the end of the drop is what makes the difference.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "game/characters/InteractionFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/scenery/ObjectSpawner.h"

namespace interactiontest {
namespace {

const std::vector<std::string> FLOOR = {
    "......",  // z 4
    "......",  // z 3
    "......",  // z 2
    "......",  // z 1
    "^.....",  // z 0
};

class DropInPickUp : public InteractionTest {};

TEST_F(DropInPickUp, TheCreatureCannotTakeAnObjectUntilItHasDroppedIntoPlace) {
    LoadPuzzle(FLOOR, {2, 0, 2});
    SleepwalkerState::SetPause(1000);  // Rir stands still meanwhile
    WorldState::CurrentState = WorldState::State::Playing;
    if (engine::Camera* main = engine::Camera::Main())
        if (auto* rig = main->GetGameObject()->GetComponent<CameraScript>()) rig->DoneZooming = true;

    // The level's starting block, in front of the creature, dropping in from a unit above after half a second.
    engine::GameObject* holder = engine::GameObject::Create("Spawner");
    engine::GameObject* block = Block({2, 0, 3});
    block->GetTransform()->SetParent(holder->GetTransform());
    auto* spawner = holder->AddComponent<ObjectSpawner>();
    spawner->offset = {0, 1, 0};
    spawner->delay = 0.5f;
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    // Two frames are well inside the delay of half a second, and interpolating is already true, so
    // the flag covers the wait as well as the fall.
    Frames(2);
    ASSERT_TRUE(spawner->interpolating);

    PressInteract();
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    // The limit of 2 s of game time lets a drop that never ends fail the assertion below instead
    // of looping forever.
    const float deadline = engine::Time::Now() + 2.0f;
    while (spawner->interpolating && engine::Time::Now() < deadline) Frames(1);
    ASSERT_FALSE(spawner->interpolating);
    EXPECT_NEAR(block->GetTransform()->Position().y, 0.5f, 1e-4f);

    PressInteract();
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
}

}  // namespace
}  // namespace interactiontest
