#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/Collider.h"
#include "game/characters/InteractionFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/level/hazards/ManHoleAnimationHandler.h"

namespace interactiontest {
namespace {

using walkertest::Facing;

// The placement test's level. Rows run from far (+z) to near; the creature picks things up on the nearest row.
//   z 12: a plank's length with two gaps          z 10: one gap
//   z  8: the far end 0.15 lower                  z  6: a block, a manhole and a blocked tile
//   z  4: a dog                                   z  2: Rir, standing still (short pause)
const std::vector<std::string> PUZZLE = {
    "..  ...",       // z 12
    "",              //
    "... ...",       // z 10
    "",              //
    "..  L.",        // z 8
    "",              //
    "..#..M..X...",  // z 6
    "",              //
    "..D...",        // z 4
    "",              //
    ">.....",        // z 2
    "",              //
    "......",        // z 0
};

enum class Kind { Plank, Block, Glove };

class PlacementTest : public InteractionTest {
protected:
    // The level with the creature holding an object of that kind, picked up on the near row.
    engine::GameObject* Holding(Kind kind) {
        LoadPuzzle(PUZZLE, {0, 0, 0});
        SleepwalkerState::SetPause(1000);  // Rir stands still meanwhile
        engine::GameObject* o = kind == Kind::Plank   ? Plank({1, 0, 0}, {1, 0, 0})
                                : kind == Kind::Block ? Block({1, 0, 0})
                                                      : Glove({1, 0, 0}, {0, 0, 1});
        Frames(2);
        PickUp(o);
        return o;
    }
};

TEST_F(PlacementTest, EachTargetIsAcceptedOrRefusedByNumber) {
    struct Case {
        const char* what;
        Vector3 cell;
        char facing;
        Kind kind;
        std::vector<int> refusals;  // traced, in order
        bool accepted;
        bool walls1, walls2;
        std::optional<Vector3> finalPosition;
        float height = 0.0f;  // of the creature's feet
    };
    const Case cases[] = {
        {"plank over two gaps", {1, 0, 12}, '>', Kind::Plank, {}, true, true, true, Vector3(2.5f, 0.5f, 12)},
        {"the same gaps laid the other way",
         {4, 0, 12},
         '<',
         Kind::Plank,
         {},
         true,
         true,
         true,
         Vector3(2.5f, 0.5f, 12)},
        {"far end over nothing", {0, 0, 12}, '>', Kind::Plank, {8}, false, false, true, std::nullopt},
        {"one gap under the second cell", {2, 0, 10}, '>', Kind::Plank, {}, true, true, false, Vector3(3.5f, 0.5f, 10)},
        {"one gap under the third cell", {5, 0, 10}, '<', Kind::Plank, {}, true, false, true, Vector3(3.5f, 0.5f, 10)},
        {"far end 0.15 lower, silently", {1, 0, 8}, '>', Kind::Plank, {}, false, true, true, std::nullopt},
        {"middle over a block", {0, 0, 6}, '>', Kind::Plank, {5}, false, false, false, std::nullopt},
        {"middle over a manhole", {3, 0, 6}, '>', Kind::Plank, {}, true, false, false, Vector3(4.5f, 0.5f, 6)},
        {"ends on a manhole and a blocked tile",
         {5, 0, 6},
         '>',
         Kind::Plank,
         {6, 6},
         false,
         false,
         false,
         std::nullopt},
        {"a dog on the second cell", {1, 0, 4}, '>', Kind::Plank, {4}, false, false, false, std::nullopt},
        {"Rir on the far end", {3, 0, 2}, '<', Kind::Plank, {4}, false, false, false, std::nullopt},
        // Laid along -z the facing's x is a tiny negative number: Rir at x 0 is still found.
        {"far end over nothing, Rir on the third cell",
         {0, 0, 4},
         'v',
         Kind::Plank,
         {8, 4},
         false,
         false,
         false,
         std::nullopt},
        {"block on plain floor", {1, 0, 6}, '^', Kind::Block, {}, true, false, false, Vector3(1, 0.5f, 6)},
        {"block on a manhole", {5, 0, 6}, '^', Kind::Block, {7}, false, false, false, std::nullopt},
        {"block on a blocked tile", {8, 0, 6}, '^', Kind::Block, {2}, false, false, false, std::nullopt},
        {"glove on top of a block: no floor below",
         {2, 0, 6},
         '^',
         Kind::Glove,
         {},
         false,
         false,
         false,
         std::nullopt,
         1.2f},
        {"glove on plain floor", {4, 0, 4}, '>', Kind::Glove, {}, true, false, false, Vector3(4, 0.5f, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Holding(c.kind);
        Stand(c.cell + Vector3(0, c.height, 0), Facing(c.facing));
        EXPECT_EQ(RefusalsOfNextFrame(), c.refusals);
        PlayerInteraction* p = Interaction();
        EXPECT_EQ(p->canPlaceObject, c.accepted);
        if (c.kind == Kind::Plank && (c.accepted || c.refusals.empty())) {
            EXPECT_EQ(p->needsWalls1, c.walls1);
            EXPECT_EQ(p->needsWalls2, c.walls2);
        }
        if (c.finalPosition) {
            ASSERT_TRUE(p->finalPosition.has_value());
            EXPECT_NEAR(p->finalPosition->x, c.finalPosition->x, 1e-4f);
            EXPECT_NEAR(p->finalPosition->y, c.finalPosition->y, 1e-4f);
            EXPECT_NEAR(p->finalPosition->z, c.finalPosition->z, 1e-4f);
        }
        // The ghost shows the verdict wherever a floor was found below the creature.
        if (p->finalPosition && !p->objectsHit.empty()) {
            ASSERT_TRUE(p->ghost);
            auto* plate = p->ghost->GetComponentInChildren<engine::Renderer>();
            EXPECT_EQ(plate->SharedMaterial(), p->materials[c.accepted ? 0 : 1].Get());
        }
    }
}

// A walker that has dropped through a gap (as a clock rolled off the edge does, still falling) is on no cell above
// it: the plank goes across; the same walker still on the floor at the plank's end holds it back.
TEST_F(PlacementTest, AWalkerFallenThroughTheGapDoesNotHoldThePlankBack) {
    struct Case {
        const char* what;
        Vector3 rirAt;
        std::vector<int> refusals;
    };
    const Case cases[] = {
        {"fallen through the first gap", {2, -3, 12}, {}},
        {"still on the far end", {4, 1.5f, 12}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Holding(Kind::Plank);
        engine::GameObject::Find("Sleepwalker")->GetTransform()->SetPosition(c.rirAt);
        Stand({1, 0, 12}, Facing('>'));
        EXPECT_EQ(RefusalsOfNextFrame(), c.refusals);
        EXPECT_EQ(Interaction()->canPlaceObject, c.refusals.empty());
    }
}

TEST_F(PlacementTest, NothingIsPlacedOnStairsOrSlopesAndNoGhostIsShown) {
    Holding(Kind::Block);
    Stand({1, 0, 6}, Facing('^'));
    ASSERT_TRUE(Interaction()->ghost);
    Movement()->SetGroundState(GroundState::Slope);
    EXPECT_EQ(RefusalsOfNextFrame(), std::vector<int>{1});
    EXPECT_TRUE(log.Contains("1. Can place: False PlayerState: Idle GroundState: Slope"));
    EXPECT_FALSE(Interaction()->canPlaceObject);
    Frames(1);  // the destroy takes effect at the frame's end
    EXPECT_FALSE(Interaction()->ghost);
}

TEST_F(PlacementTest, TheGhostCoversTheFootprintAtTheFloorOrBlockedTileHeight) {
    Holding(Kind::Plank);
    Stand({1, 0, 12}, Facing('>'));
    engine::Transform* ghost = Interaction()->ghost->GetTransform();
    // Four cells along x, 2 % oversize, on the floor.
    EXPECT_NEAR(ghost->LocalScale().x, 0.408f, 1e-4f);
    EXPECT_NEAR(ghost->LocalScale().z, 0.102f, 1e-4f);
    EXPECT_NEAR(ghost->Position().x, 2.46f, 1e-4f);
    EXPECT_NEAR(ghost->Position().y, 0.03f, 1e-4f);

    Holding(Kind::Block);
    Stand({8, 0, 6}, Facing('^'));
    ghost = Interaction()->ghost->GetTransform();
    EXPECT_NEAR(ghost->Position().y, 0.04f + 0.02f + 0.01f, 1e-4f);  // on the tile, which refuses
    EXPECT_EQ(ghost->GetGameObject()->GetComponentInChildren<engine::Renderer>()->SharedMaterial(),
              Interaction()->materials[1].Get());
}

TEST_F(PlacementTest, ABlockIsNotPutOnACellRirIsWalkingThrough) {
    Holding(Kind::Block);
    // The pause ends: Rir walks from (0, 2) toward +x; stop him between cells 1 and 2.
    SleepwalkerState::endPauseAt = 0.0f;
    engine::GameObject* rir = level.rir;
    for (int i = 0; i < 100 && rir->GetTransform()->Position().x < 1.1f; ++i) Frames(1);
    SleepwalkerState::SetPause(1000);
    ASSERT_LT(rir->GetTransform()->Position().x, 1.2f);
    Stand({3, 0, 2}, Facing('^'));  // two cells ahead of him: free
    EXPECT_TRUE(Interaction()->canPlaceObject);
    Stand({2, 0, 2}, Facing('^'));  // the cell he walks into: refused without a trace
    EXPECT_EQ(RefusalsOfNextFrame(), std::vector<int>{});
    EXPECT_FALSE(Interaction()->canPlaceObject);
}

TEST_F(PlacementTest, ADroppedPlankSlidesOntoItsCellsCoversTheManholeAndLiftingItOpensIt) {
    engine::GameObject* plank = Holding(Kind::Plank);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpFish);
    EXPECT_EQ(plank->Layer(), PlayerInteraction::CARRIED_LAYER);
    EXPECT_EQ(plank->GetTransform()->Parent(), creature->GetTransform());
    Stand({3, 0, 6}, Facing('>'));  // over the manhole at x 5
    ASSERT_TRUE(Interaction()->canPlaceObject);
    const Vector3 target = *Interaction()->finalPosition;

    PressInteract();
    ASSERT_EQ(PlayerState::CurrentInteractingState(), Interacting::Dropping);
    if (plank->GetTransform()->Parent()) Frames(1);  // the drop starts in the physics step after the press
    EXPECT_EQ(plank->GetTransform()->Parent(), nullptr);
    // Each step takes the plank 35 % of the rest of the way, while the creature is held 0.2 above the floor
    // height the plank goes to.
    float last = Vector3::Distance(plank->GetTransform()->Position(), target);
    int steps = 0;
    while (PlayerState::CurrentInteractingState() == Interacting::Dropping && steps < 50) {
        EXPECT_NEAR(creature->GetTransform()->Position().y, 0.5f + 0.2f, 0.01f);
        Frames(1);
        const float now = Vector3::Distance(plank->GetTransform()->Position(), target);
        if (PlayerState::CurrentInteractingState() == Interacting::Dropping) {
            EXPECT_NEAR(now, last * 0.65f, 0.05f);
        }
        last = now;
        ++steps;
    }
    EXPECT_LT(steps, 20);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_FALSE(Interaction()->objectInFront);
    // Snapped: on the half grid, facing exactly along x; back on its own layer with its deck solid.
    const Vector3 placed = plank->GetTransform()->Position();
    EXPECT_EQ(placed, Vector3(4.5f, 0.5f, 6));
    EXPECT_NEAR(plank->GetTransform()->Forward().x, 1.0f, 1e-6f);
    EXPECT_EQ(plank->Layer(), 0);
    EXPECT_TRUE(plank->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(plank->GetTransform()
                     ->Find("IgnoreWallsTrigger")
                     ->GetGameObject()
                     ->GetComponent<engine::Collider>()
                     ->Enabled());
    // The manhole under its middle no longer works.
    EXPECT_EQ(Interaction()->disabledManHole.Get(), manHole);
    EXPECT_FALSE(manHole->GetComponent<engine::BoxCollider>()->Enabled());
    // Let go, the creature settles on the deck, which is flush with the floor.
    Frames(30);
    EXPECT_NEAR(creature->GetTransform()->Position().y, 0.5f, 0.02f);

    PickUp(plank);
    EXPECT_TRUE(manHole->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(Interaction()->disabledManHole);
}

TEST_F(PlacementTest, APlankOverGapsGetsItsWallsAndABlockLiftsTheCreatureAUnitHigher) {
    engine::GameObject* plank = Holding(Kind::Plank);
    Stand({2, 0, 10}, Facing('>'));  // one gap, under the second cell
    PressInteract();
    Frames(20);
    ASSERT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    engine::Transform* t = plank->GetTransform();
    const auto on = [t](int child) {
        return t->GetChild(child)->GetGameObject()->GetComponent<engine::Collider>()->Enabled();
    };
    EXPECT_EQ((std::vector<bool>{on(2), on(3), on(4), on(5)}), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(on(6));  // walkers pass the floors' invisible walls on it

    Holding(Kind::Block);
    Stand({1, 0, 6}, Facing('^'));
    PressInteract();
    Frames(1);
    EXPECT_NEAR(creature->GetTransform()->Position().y, 0.5f + 1.0f, 0.01f);
    Frames(30);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_NEAR(creature->GetTransform()->Position().y, 1.5f, 0.02f);  // on top of the block
}

TEST_F(PlacementTest, APlankOverTheLevelsManholeSwitchesItOffUntilLifted) {
    engine::GameObject* plank = Holding(Kind::Plank);
    // The hazard as levels place it, in the gap at (3, 10).
    engine::GameObject* hole = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Hazards/ManHole"));
    hole->GetTransform()->SetPosition({3, 0, 10});
    auto* manhole = hole->GetComponent<ManHoleAnimationHandler>();
    Stand({2, 0, 10}, Facing('>'));
    ASSERT_TRUE(Interaction()->canPlaceObject);
    PressInteract();
    Frames(20);
    ASSERT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_FALSE(manhole->IsSwitchedOn());
    EXPECT_EQ(Interaction()->disabledManHole.Get(), hole);
    PickUp(plank);
    EXPECT_TRUE(manhole->IsSwitchedOn());
}

TEST_F(PlacementTest, EachPlankOpensOnlyTheManholeItCovered) {
    // Two planks over two manholes: lifting the first opens the first and leaves the second covered.
    engine::GameObject* first = Holding(Kind::Plank);
    Stand({3, 0, 6}, Facing('>'));
    PressInteract();
    Frames(20);
    engine::GameObject* firstHole = manHole;
    ASSERT_FALSE(firstHole->GetComponent<engine::BoxCollider>()->Enabled());
    engine::GameObject* second = Plank({1, 0, 0}, {1, 0, 0});
    engine::GameObject* secondHole = LiveBox("ManHole", {2, 0.5f, 4}, {0.9f, 1, 0.9f}, true, 0, "ManHole");
    Interaction()->Start();  // the new plank is collected
    Stand({0, 0, 0}, Facing('>'));
    PickUp(second);
    Stand({0, 0, 4}, Facing('>'));
    ASSERT_FALSE(Interaction()->canPlaceObject);  // the dog at x 2
    dogs[0]->GetTransform()->SetPosition({9, 0.5f, 9});
    Stand({0, 0, 4}, Facing('>'));
    ASSERT_TRUE(Interaction()->canPlaceObject);
    PressInteract();
    Frames(20);
    ASSERT_FALSE(secondHole->GetComponent<engine::BoxCollider>()->Enabled());
    Stand({3, 0, 6}, Facing('>'));
    PickUp(first);
    EXPECT_TRUE(firstHole->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(secondHole->GetComponent<engine::BoxCollider>()->Enabled());  // still under the second plank
}

TEST_F(PlacementTest, NothingIsDroppedInsideAPortalAndADropWithoutFloorKeepsTheObjectInHand) {
    engine::GameObject* block = Holding(Kind::Block);
    Stand({1, 0, 6}, Facing('^'));
    engine::GameObject* portal = LiveBox("Portal", {1, 0.5f, 6}, {1, 1, 1}, true, walkertest::TRIGGER_LAYER, "Portal");
    Frames(2);
    EXPECT_TRUE(Interaction()->inPortal);
    PressInteract();
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
    engine::Object::Destroy(portal);
    Frames(2);
    EXPECT_FALSE(Interaction()->inPortal);

    // Should no floor be known under the creature when the drop begins, the creature keeps carrying.
    ASSERT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
    PlayerState::SetState(Interacting::Dropping);
    Interaction()->objectsHit.clear();
    Frames(1);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
    EXPECT_EQ(block->GetTransform()->Parent(), creature->GetTransform());
}

// The level's portal: its trigger holds the creature standing in the mouth's cell, not on the cell beside the
// mouth, where it has just taken a box out of the mouth and may set it down again.
TEST_F(PlacementTest, ABoxGoesDownBesideAPortalsMouthNotInIt) {
    engine::GameObject* block = Holding(Kind::Block);
    engine::GameObject* portal = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Mechanisms/Portal"));
    ASSERT_TRUE(portal);
    portal->GetTransform()->SetPosition({1, 0.5f, 5.5f});  // its mouth is cell (1, 6)
    Stand({1, 0, 6}, Facing('^'));
    EXPECT_TRUE(Interaction()->inPortal);
    PressInteract();
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::PickedUpApple);
    Stand({0, 0, 6}, Facing('<'));
    EXPECT_FALSE(Interaction()->inPortal);
    PressInteract();
    Frames(30);
    EXPECT_EQ(PlayerState::CurrentInteractingState(), Interacting::Idle);
    EXPECT_NE(block->GetTransform()->Parent(), creature->GetTransform());
    EXPECT_NEAR(block->GetTransform()->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(block->GetTransform()->Position().z, 6.0f, 1e-3f);
}

TEST_F(PlacementTest, ATouchOnOneOfTheTargetCellsIsATouchOnThePlacement) {
    Holding(Kind::Plank);
    Stand({1, 0, 4}, Facing('>'));  // the plank would cover x 1 to 4
    // The camera looks straight down on (2, 0), 60 pixels a unit.
    const auto touchingCell = [this](float x, float z) {
        engine::Input::QueueTouch(0, {400 + (x - 2) * 60, 300 + z * 60}, true);
        Frames(1);
        const bool on = Interaction()->InObjectZone();
        engine::Input::QueueTouch(0, {0, 0}, false);
        Frames(1);
        Stand({1, 0, 4}, Facing('>'), 1);
        return on;
    };
    EXPECT_TRUE(touchingCell(1, 4));
    EXPECT_TRUE(touchingCell(4, 4));
    EXPECT_FALSE(touchingCell(5, 4));
    EXPECT_FALSE(touchingCell(2, 3));
}

}  // namespace
}  // namespace interactiontest
