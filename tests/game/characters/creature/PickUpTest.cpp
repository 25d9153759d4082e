#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics.h"
#include "game/characters/InteractionFixture.h"
#include "game/characters/creature/PlankRest.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/level/scenery/ObjectSpawner.h"

namespace interactiontest {
namespace {

using walkertest::Facing;

// A plain floor with Rir standing at its near left corner; the creature in the middle, facing +z.
const std::vector<std::string> FLOOR = {
    "......",  // z 4
    "......",  // z 3
    "......",  // z 2
    "......",  // z 1
    "^.....",  // z 0
};

class PickUpTest : public InteractionTest {
protected:
    void Load(const std::function<void(WalkerLevel&, engine::Scene&)>& extras = nullptr) {
        LoadPuzzle(FLOOR, {2, 0, 2}, extras);
        SleepwalkerState::SetPause(1000);  // Rir stands still meanwhile
    }
    static float Green(engine::GameObject* o) {
        return o->GetComponentInChildren<engine::Renderer>()->GetMaterial()->GetColor().g;
    }
    // A screen point over a cell: the camera looks straight down on (2, 0), 60 pixels a unit.
    static engine::Vector2 Screen(float x, float z) { return {400 + (x - 2) * 60, 300 + z * 60}; }
};

TEST_F(PickUpTest, ThePadLightsTheNearestObjectInSightWithinRangeAndPlanksAWalkerStandsOnGlowRed) {
    struct Case {
        const char* what;
        std::function<void(WalkerLevel&, engine::Scene&)> scene;  // before the level starts
        std::function<engine::GameObject*()> objects;             // the one expected lit, or none
        bool blocked = false;
    };
    const Case cases[] = {
        {"a block ahead", nullptr,
         [this] {
             return Block({2, 0, 4});
         }},
        {"a block out of range", nullptr,
         [this]() -> engine::GameObject* {
             Block({2, 0, 6.6f});
             return nullptr;
         }},
        {"a block behind a wall", [](WalkerLevel& l, engine::Scene& s) { l.Block(s, l.Cell(2, 1)); },
         [this]() -> engine::GameObject* {
             Block({2, 0, 4});
             return nullptr;
         }},
        {"of two blocks as near, the one in front", nullptr,
         [this] {
             Block({2, 0, 0});
             return Block({2, 0, 4});
         }},
        {"the nearer block before the one in front", nullptr,
         [this] {
             Block({2, 0, 4.6f});
             return Block({3, 0, 2});
         }},
        {"a plank Rir stands on", nullptr,
         [this] {
             return Plank({0, 0, 0}, {1, 0, 0});
         },
         true},
        {"a plank over Rir's head", nullptr,
         [this] {
             return Plank({0, 0, 0}, {1, 0, 0}, 2.0f);
         },
         false},
        // Rir below does not end the test for the dog on the plank.
        {"a plank over Rir's head with a dog on it",
         [](WalkerLevel& l, engine::Scene& s) {
             l.Box(s, "Dog", {1, 2.5f, 0}, {0.6f, 1, 0.6f}, false, walkertest::SOLID_LAYER, "Dog");
         },
         [this] {
             return Plank({0, 0, 0}, {1, 0, 0}, 2.0f);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.scene);
        engine::GameObject* expected = c.objects();
        ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
        Frames(2);
        PlayerInteraction* p = Interaction();
        EXPECT_EQ(p->objectHighlighted.Get(), expected);
        if (!expected) continue;
        EXPECT_EQ(p->objectBlocked, c.blocked);
        // Lit white, or red for a blocked plank: the green channel gets the light only when it may be taken.
        EXPECT_FLOAT_EQ(Green(expected), c.blocked ? 1.0f : 2.0f);
        PressInteract();
        Frames(1);
        const Interacting carrying = expected->name == "Plank" ? Interacting::PickedUpFish : Interacting::PickedUpApple;
        EXPECT_EQ(PlayerState::CurrentInteractingState(), c.blocked ? Interacting::Idle : carrying);
        if (c.blocked) {
            EXPECT_FALSE(p->objectInFront);
        } else {
            EXPECT_EQ(p->objectInFront.Get(), expected);
            EXPECT_FLOAT_EQ(Green(expected), 1.0f);  // the light goes off when it is taken
        }
    }
}

TEST_F(PickUpTest, ThePickUpStateLastsUntilTheNextPhysicsStepAndTheCarriedObjectFollowsTheCarryBone) {
    Load();
    Plank({3, 0, 2}, {0, 0, 1});  // a second candidate, farther away
    engine::GameObject* block = Block({2, 0, 3});
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    Frames(2);
    ASSERT_EQ(Interaction()->objectHighlighted.Get(), block);
    // Watch the frame step that picks up and the physics step after it.
    engine::Gamepad::QueueButton(engine::GamepadButton::South, true);
    std::vector<Interacting> states;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        states.push_back(PlayerState::CurrentInteractingState());
    }
    engine::Gamepad::QueueButton(engine::GamepadButton::South, false);
    // Picked up in a frame step (PickingUp), carried from the next physics step on.
    ASSERT_NE(std::find(states.begin(), states.end(), Interacting::PickingUp), states.end());
    EXPECT_EQ(states.back(), Interacting::PickedUpApple);
    EXPECT_FALSE(block->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(block->Layer(), PlayerInteraction::CARRIED_LAYER);
    Frames(30);
    engine::Transform* bone = engine::GameObject::Find(PlayerInteraction::CARRY_BONE_PATH)->GetTransform();
    const Vector3 carryPoint = bone->Position() + bone->Forward() * 0.45f;
    EXPECT_LT(Vector3::Distance(block->GetTransform()->Position(), carryPoint), 0.01f);
}

TEST_F(PickUpTest, APlankCannotBeLiftedFromOnTopOfAPlankButABlockCan) {
    LoadPuzzle({"......", "..  ..", "......"}, {2, 0, 1});
    SleepwalkerState::SetPause(1000);
    // The creature stands over the gap on a laid plank (flush with the floor), a block in front of it.
    engine::GameObject* bridge = Plank({0, 0, 1}, {1, 0, 0});
    engine::GameObject* block = Block({2, 0, 2});
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    creature->GetTransform()->SetRotation(walkertest::LookAlong({0, 0, -1}));
    Frames(3);
    ASSERT_EQ(Interaction()->objectHighlighted.Get(), bridge);  // as near, and the block is behind
    PressInteract();
    Frames(1);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_FALSE(Interaction()->objectInFront);
    creature->GetTransform()->SetRotation(walkertest::LookAlong({0, 0, 1}));
    Frames(2);
    ASSERT_EQ(Interaction()->objectHighlighted.Get(), block);
    PressInteract();
    Frames(1);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
}

TEST_F(PickUpTest, AnObjectStillDroppingIntoPlaceCannotBeTaken) {
    Load();
    engine::GameObject* block = Block({2, 0, 3});
    auto* spawner = block->AddComponent<ObjectSpawner>();
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    Frames(2);
    PressInteract();
    Frames(1);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    spawner->interpolating = false;
    PressInteract();
    Frames(1);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
}

TEST_F(PickUpTest, WithThePointerOnlyTheLitObjectIsTaken) {
    Load();
    engine::GameObject* near = Block({2, 0, 3});
    engine::GameObject* far = Block({6, 0, 4});  // beyond the pick range
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Mouse;
    const auto rightClick = [this] {
        engine::Input::QueueMouseButton(1, true);
        Frames(1);
        engine::Input::QueueMouseButton(1, false);
        Frames(2);
    };
    engine::Input::QueueMousePosition(Screen(2, 3));
    Frames(2);
    ASSERT_EQ(Interaction()->objectHighlighted.Get(), near);
    // Over the far block the near one stays lit, but the far one is not taken from across the level.
    engine::Input::QueueMousePosition(Screen(6, 4));
    Frames(2);
    EXPECT_EQ(Interaction()->objectHighlighted.Get(), near);
    rightClick();
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_FALSE(Interaction()->objectInFront);
    // Away from every object nothing is lit; back over the near one it is lit and taken.
    engine::Input::QueueMousePosition(Screen(0, 4));
    Frames(2);
    EXPECT_FALSE(Interaction()->objectHighlighted);
    engine::Input::QueueMousePosition(Screen(2, 3));
    Frames(2);
    rightClick();
    EXPECT_EQ(Interaction()->objectInFront.Get(), near);
    EXPECT_TRUE(PlayerStateUtility::IsPickedUp(PlayerState::CurrentInteractingState()));
    EXPECT_TRUE(far->GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(PickUpTest, APlankLetFallComesToRestAndStaysThere) {
    Load();
    engine::GameObject* plank = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Art/Plank"));
    plank->GetTransform()->SetPosition({4, 1.5f, 2});
    auto* body = plank->GetComponent<engine::Rigidbody>();
    ASSERT_FALSE(body->IsKinematic());
    Frames(30);
    EXPECT_FALSE(body->IsKinematic());  // still falling or settling
    int frames = 0;
    while (!body->IsKinematic() && frames < 50 * 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(body->IsKinematic());
    // It lies on the floor: its deck, 0.1 thick, under the pivot by 0.6.
    EXPECT_NEAR(plank->GetTransform()->Position().y, 0.6f, 0.02f);
}

TEST_F(PickUpTest, APlankTakenBeforeItCameToRestIsCarriedAndLaidDown) {
    Load();
    engine::GameObject* plank = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Art/Plank"));
    plank->GetTransform()->SetPositionAndRotation({1.5f, 0.65f, 4}, walkertest::LookAlong({1, 0, 0}));
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    PickUp(plank);
    EXPECT_TRUE(plank->GetComponent<engine::Rigidbody>()->IsKinematic());
    Frames(30);
    engine::Transform* bone = engine::GameObject::Find(PlayerInteraction::CARRY_BONE_PATH)->GetTransform();
    EXPECT_LT(Vector3::Distance(plank->GetTransform()->Position(), bone->Position() + bone->Forward() * 0.45f), 0.01f);
    Stand({0, 0, 1}, Facing('>'));
    ASSERT_TRUE(Interaction()->canPlaceObject);
    PressInteract();
    Frames(20);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_EQ(plank->GetTransform()->Position(), Vector3(1.5f, 0.5f, 1));
}

TEST_F(PickUpTest, InsideAPlanksWallTriggerTheWallsLetCarriedObjectsThrough) {
    Load();
    engine::GameObject* zone =
        LiveBox("IgnoreWallsTrigger", {2, 0.5f, 2}, {1, 1, 1}, true, walkertest::TRIGGER_LAYER, "IgnoreWalls");
    Frames(2);
    EXPECT_TRUE(
        engine::Physics::GetIgnoreLayerCollision(PlayerInteraction::WALL_LAYER, PlayerInteraction::CARRIED_LAYER));
    engine::Object::Destroy(zone);
    Frames(2);
    EXPECT_FALSE(
        engine::Physics::GetIgnoreLayerCollision(PlayerInteraction::WALL_LAYER, PlayerInteraction::CARRIED_LAYER));
}

}  // namespace
}  // namespace interactiontest
