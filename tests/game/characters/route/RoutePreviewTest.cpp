#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RuntimeAccess.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"
#include "game/level/mechanisms/PortalScript.h"
#include "game/level/mechanisms/Trampoline.h"

namespace walkertest {
namespace {

using Feet = FootprintHandling::FootprintDirection;
const Vector3 RIGHT{1, 0, 0}, LEFT{-1, 0, 0}, FORWARD{0, 0, 1}, BACK{0, 0, -1};
constexpr int OUTER_LAYER = 28;

// A linked pair of portals. `flat` lays the entry's trigger low on its cell, under the forward rays, so
// only the downward ray meets it; otherwise the trigger stands in the front half of the cell where the
// forward rays from the cell before meet it.
void PortalPair(WalkerLevel& l, engine::Scene& s, const Vector3& entryCell, const Vector3& entryFacing,
                const Vector3& exitCell, const Vector3& exitFacing, bool flat) {
    auto half = [&](const Vector3& cell, const Vector3& facing, bool low) {
        engine::GameObject* root = testsupport::BuildObject(s, "Portal");
        root->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 1.5f, 0), LookAlong(facing));
        engine::GameObject* holder = testsupport::BuildObject(s, "Portal", root);
        engine::GameObject* plane = testsupport::BuildObject(s, "PortalPlane", holder);
        plane->AddComponent<PortalScript>();
        // The wall that closes the half while its exit is blocked, off until the portal raises it.
        engine::GameObject* colliders = testsupport::BuildObject(s, "Colliders", root);
        l.Box(s, "Entry", {0, -0.9f, 0}, {1, 1.2f, 0.2f}, false, SOLID_LAYER, "PortalEntry", colliders)
            ->GetComponent<engine::BoxCollider>()
            ->SetEnabled(false);
        if (low) l.Box(s, "Trigger", {0, -1.35f, 0}, {0.8f, 0.2f, 0.8f}, true, TRIGGER_LAYER, "Portal", plane);
        else l.Box(s, "Trigger", {0, -0.8f, 0.25f}, {0.9f, 1.2f, 0.3f}, true, TRIGGER_LAYER, "Portal", plane);
        return std::pair{root, plane};
    };
    auto [entryRoot, entryPlane] = half(entryCell, entryFacing, flat);
    auto [exitRoot, exitPlane] = half(exitCell, exitFacing, false);
    entryPlane->GetComponent<PortalScript>()->linkedPortal = exitRoot;
    exitPlane->GetComponent<PortalScript>()->linkedPortal = entryRoot;
}

// A walking alarm clock as its template makes it: the walker on the root, which stands 1.5 above the floor as he
// does, and the trigger that wakes him a unit lower, both tagged "WheelClock". It rolls off floor edges (it does
// not count the creature's walls), at half his pace. Put on its cell once the level is loaded.
engine::GameObject* WalkingClock(WalkerLevel& l, engine::Scene& s) {
    engine::GameObject* clock = testsupport::BuildObject(s, "WheelClock");
    clock->tag = "WheelClock";
    clock->AddComponent<EntityMovement>()->speed = 1.5f;
    l.Box(s, "Detectbob", {0, -1.0f, 0}, {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "WheelClock", clock);
    return clock;
}

// The sleepwalker with his route preview: the walls and mechanism triggers are what the forward rays meet, the
// floors what the prints lie on.
class RoutePreview : public WalkerTest {
protected:
    engine::GameObject* LoadPreview(const std::vector<std::string>& map,
                                    const std::function<void(WalkerLevel&, engine::Scene&)>& more = nullptr,
                                    int prints = 5) {
        level.map = map;
        level.extras = [more, prints](WalkerLevel& l, engine::Scene& s) {
            engine::GameObject* prefab = testsupport::BuildObject(s, "Footprint");
            prefab->AddComponent<FootprintHandling>();
            engine::GameObject* decal = testsupport::BuildObject(s, "Decal", prefab);
            decal->AddComponent<engine::MeshRenderer>()->materials.emplace_back(
                engine::Material::Create(engine::Shader::Find("Transparent")));
            engine::RuntimeAccess::MarkTemplate(*prefab);
            auto* preview = l.rir->AddComponent<SleepwalkerFootprints>();
            preview->interactMask = (1 << SOLID_LAYER) | (1 << TRIGGER_LAYER);
            preview->floorMask = 1 << FLOOR_LAYER;
            preview->footprintPrefab = prefab;
            preview->numberOfFootPrints = prints;
            if (more) more(l, s);
        };
        engine::GameObject* rir = Load(level);
        Frames(2);  // his walker leaves Spawning; the fans have measured their air
        return rir;
    }

    static SleepwalkerFootprints* Preview(engine::GameObject* rir) {
        return rir->GetComponent<SleepwalkerFootprints>();
    }

    // One prediction with Rir put at `position` (the cell he stands on when not given), every print revealed.
    static void PredictAt(engine::GameObject* rir, const Vector3* position = nullptr) {
        if (position) rir->GetTransform()->SetPosition(*position + Vector3(0, 1.5f, 0));
        SleepwalkerFootprints* preview = Preview(rir);
        preview->isPresenting = false;
        preview->UpdatePrediction();
    }

    // The shown prints, nearest first: "x,z" with the turn's letter after it (R, U for a U-turn, L).
    static std::string Shown(engine::GameObject* rir) {
        std::string out;
        for (const auto& print : Preview(rir)->footprints) {
            if (!print->IsShown()) continue;
            const Vector3 p = print->Transform()->Position();
            out += (out.empty() ? "" : " ") + CellText(p);
            switch (print->Feet()) {
                case Feet::Right: out += "R"; break;
                case Feet::Back: out += "U"; break;
                case Feet::Left: out += "L"; break;
                case Feet::Forward: break;
            }
        }
        return out;
    }

    WalkerLevel level;
};

struct Prediction {
    const char* name;
    std::vector<std::string> map;
    std::function<void(WalkerLevel&, engine::Scene&)> extras;
    const char* prints;
    bool danger;
};

void PrintTo(const Prediction& c, std::ostream* os) { *os << c.name; }

class RoutePredictions : public RoutePreview, public ::testing::WithParamInterface<Prediction> {};

TEST_P(RoutePredictions, PrintsAndDanger) {
    const Prediction& c = GetParam();
    engine::GameObject* rir = LoadPreview(c.map, c.extras);
    const Vector3 start = Grid::GetNearestWholeGridPosition(rir->GetTransform()->Position());
    const Vector3 cell{start.x, 0, start.z};
    PredictAt(rir, &cell);
    EXPECT_EQ(Shown(rir), c.prints);
    EXPECT_EQ(Preview(rir)->InDanger(), c.danger);
}

INSTANTIATE_TEST_SUITE_P(
    Route, RoutePredictions,
    ::testing::Values(
        Prediction{"Straight", {">......"}, nullptr, "1,0 2,0 3,0 4,0 5,0", false},
        Prediction{"GapAtThree", {">.. ..."}, nullptr, "1,0 2,0", true},
        // A pillow and a key on the way are walked over, as the floor below them.
        Prediction{"PillowAndKeyOnTheWay",
                   {">... ."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Pillow(s, l.Cell(2, 0));
                       l.Box(s, "Key", l.Cell(3, 0) + Vector3(0, 0.5f, 0), {0.6f, 1, 0.6f}, true, TRIGGER_LAYER);
                   },
                   "1,0 2,0 3,0",
                   true},
        // The turn is shown on the cell he turns on; the bed's trigger ends the way without danger.
        Prediction{"WallTurnsRight", {">..#", "..B."}, nullptr, "1,1 2,1R", false},
        // Walls ahead, right and left: he turns back and walks the way he came, into the void behind his start.
        Prediction{"DeadEndTurnsBack", {"  # ", ">..#", "  # "}, nullptr, "1,1 2,1U", true},
        Prediction{
            "RailsTwoAhead",
            {">....."},
            [](WalkerLevel& l, engine::Scene& s) {
                l.Box(s, "Rails", l.Cell(2, 0) + Vector3(0, 0.1f, 0), {1, 0.2f, 1}, true, TRIGGER_LAYER, "Rails");
            },
            "1,0 2,0",
            true},
        // A dog asleep on the way wakes him: the prints end before it, in danger; one beside the way is no danger.
        Prediction{"SleepingDogAhead",
                   {">....."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Box(s, "Dog", l.Cell(3, 0) + Vector3(0, 0.5f, 0), {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "Dog");
                   },
                   "1,0 2,0",
                   true},
        Prediction{"SleepingDogBesideTheWay",
                   {"   .  ", ">....."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Box(s, "Dog", l.Cell(3, 0) + Vector3(0, 0.5f, 0), {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "Dog");
                   },
                   "1,0 2,0 3,0 4,0 5,0",
                   false},
        // A glove turns the way at its cell.
        Prediction{"GloveTurnsLeft",
                   {"  .", ">.."},
                   [](WalkerLevel& l, engine::Scene& s) { l.Glove(s, l.Cell(2, 1), FORWARD)->tag = "UsableObject"; },
                   "1,0 2,0L 2,1",
                   true},
        // Through the fan's air along its blow, keeping his walking direction, then on past its end.
        Prediction{"FanBlowsAcross",
                   {"  . ", ">.. ", "  . ", "  .B"},
                   [](WalkerLevel& l, engine::Scene& s) {
                       // The fan's outer collider is for the creature; the preview's rays pass it.
                       engine::GameObject* fan = l.Fan(s, l.Cell(2, 0), BACK);
                       Extensions::GetChild(fan->GetTransform(), "FanCollider")->GetGameObject()->SetLayer(OUTER_LAYER);
                   },
                   "1,2 2,2 2,1 2,0",
                   false},
        // A trampoline throws him over the gap onto its landing cell, and the way goes on from there; he lands
        // softly on a pillow, whether it lies on the landing or he walked over it on his way to the trampoline.
        Prediction{"TrampolineOntoAPillow",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0));
                       l.Pillow(s, l.Cell(5, 0));
                   },
                   "1,0 2,0 5,0 6,0 7,0",
                   false},
        Prediction{"PillowOnTheWayToTheTrampoline",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Pillow(s, l.Cell(1, 0));
                       l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0));
                   },
                   "1,0 2,0 5,0 6,0 7,0",
                   false},
        // With no pillow touched he lands hard and wakes: the prints end on the landing, in danger.
        Prediction{"TrampolineLandingHard",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) { l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0)); },
                   "1,0 2,0 5,0",
                   true},
        Prediction{"TrampolineIntoTheVoid",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Pillow(s, l.Cell(1, 0));
                       l.TrampolineTo(s, l.Cell(2, 0), l.Cell(4, 0));
                   },
                   "1,0 2,0",
                   true},
        Prediction{"TrampolineOntoASleepingDog",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0));
                       l.Pillow(s, l.Cell(5, 0));
                       l.Box(s, "Dog", l.Cell(6, 0) + Vector3(0, 0.5f, 0), {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "Dog");
                   },
                   "1,0 2,0 5,0",
                   true},
        // A trampoline with no landing throws him up on the spot, onto its own mat.
        Prediction{"TrampolineWithoutALanding",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Pillow(s, l.Cell(1, 0));
                       l.Box(s, "Trampoline", l.Cell(2, 0) + Vector3(0, 1.0f, 0), {0.8f, 2.0f, 0.8f}, true, TRIGGER_LAYER,
                             "Trampoline")
                           ->AddComponent<Trampoline>();
                   },
                   "1,0 2,0",
                   true},
        // A trampoline trigger that carries no trampoline ends the way there (with a warning).
        Prediction{"TrampolineTriggerWithoutItsTrampoline",
                   {">..  ...."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.Box(s, "Trampoline", l.Cell(2, 0) + Vector3(0, 1.0f, 0), {0.8f, 2.0f, 0.8f}, true, TRIGGER_LAYER,
                             "Trampoline");
                   },
                   "1,0",
                   false},
        // Coming down on a second trampoline is no landing: he goes straight up again, and only the last
        // landing needs the pillow.
        Prediction{"TrampolineChainOntoAPillow",
                   {">.. .  ..."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.TrampolineTo(s, l.Cell(2, 0), l.Cell(4, 0));
                       l.TrampolineTo(s, l.Cell(4, 0), l.Cell(7, 0));
                       l.Pillow(s, l.Cell(7, 0));
                   },
                   "1,0 2,0 4,0 7,0 8,0",
                   false},
        Prediction{"TrampolineChainLandingHard",
                   {">.. .  ..."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       l.TrampolineTo(s, l.Cell(2, 0), l.Cell(4, 0));
                       l.TrampolineTo(s, l.Cell(4, 0), l.Cell(7, 0));
                   },
                   "1,0 2,0 4,0 7,0",
                   true},
        // An alarm clock standing on the way wakes him as a sleeping dog does.
        Prediction{"StandingClockAhead",
                   {">....."},
                   [](WalkerLevel& l, engine::Scene& s) {
                       engine::GameObject* clock = WalkingClock(l, s);
                       clock->GetTransform()->SetPosition(l.Cell(3, 0) + Vector3(0, 1.5f, 0));
                       clock->GetComponent<EntityMovement>()->moves = false;
                   },
                   "1,0 2,0",
                   true},
        // A portal he walks into from the front, met by the forward rays: the way goes on from the exit's cell.
        Prediction{"PortalAhead",
                   {"     ...", "     ...", "     ...", ">..  .  "},
                   [](WalkerLevel& l, engine::Scene& s) {
                       PortalPair(l, s, l.Cell(2, 3), LEFT, l.Cell(5, 3), FORWARD, false);
                   },
                   "1,0 5,0 5,1 5,2 5,3",
                   false}),
    [](const ::testing::TestParamInfo<Prediction>& info) { return std::string(info.param.name); });

// A portal whose exit is blocked has its wall up: the way turns there as at a block (here into the void) and
// goes through again once the wall is down.
TEST_F(RoutePreview, AShutPortalTurnsTheWayAsABlockDoes) {
    engine::GameObject* rir = LoadPreview(
        {"     ...", "     ...", "     ...", ">..  .  "},
        [](WalkerLevel& l, engine::Scene& s) { PortalPair(l, s, l.Cell(2, 3), LEFT, l.Cell(5, 3), FORWARD, false); });
    const Vector3 start{0, 0, 0};
    engine::Collider* wall = nullptr;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("PortalEntry"))
        if (Vector3::Distance(o->GetTransform()->Position(), {2, 0.6f, 0}) < 0.01f)
            wall = o->GetComponent<engine::Collider>();
    ASSERT_NE(wall, nullptr);
    wall->SetEnabled(true);
    PredictAt(rir, &start);
    EXPECT_EQ(Shown(rir), "1,0R");
    EXPECT_TRUE(Preview(rir)->InDanger());
    wall->SetEnabled(false);
    PredictAt(rir, &start);
    EXPECT_EQ(Shown(rir), "1,0 5,0 5,1 5,2 5,3");
    EXPECT_FALSE(Preview(rir)->InDanger());
}

TEST_F(RoutePreview, APortalOnTheFloorTakesTwoPrintsAndGoesOnTwoCellsPastTheExit) {
    engine::GameObject* rir = LoadPreview(
        {"     .", "     .", "     .", "     .", ">..  .  "},
        [](WalkerLevel& l, engine::Scene& s) { PortalPair(l, s, l.Cell(2, 4), LEFT, l.Cell(5, 4), FORWARD, true); });
    PredictAt(rir);
    // The print after the portal's is not touched: it is still where the preview made it, hidden.
    FootprintHandling* second = Preview(rir)->footprints[2].Get();
    EXPECT_FALSE(second->IsShown());
    EXPECT_FLOAT_EQ(second->Transform()->Position().y, -100.0f);
    EXPECT_EQ(Shown(rir), "1,0 2,0 5,2 5,3");
    EXPECT_FALSE(Preview(rir)->InDanger());
}

// A dog on its round is danger where he and the dog will be at once, each at its own pace (the dog at half
// his), turning as it does at boxes and floor edges; not where it only crosses the way before or after him.
TEST_F(RoutePreview, ADogOnItsRoundIsDangerWhereHeWillMeetIt) {
    struct Case {
        const char* name;
        Vector3 dogCell;
        Vector3 dogFacing;
        bool boxTurnsItBack;  // a box on (3, 1), in the dog's column above the row
        const char* prints;
        bool danger;
    };
    // Rir walks east along the bottom row from (0, 0); a column of floor runs up from (3, 0) to (3, 4). The dog
    // turns clockwise at the row's edge, so from the column it walks west along the row, toward him.
    const std::vector<Case> cases = {
        // It comes down into his row as he gets there, turns at the row's edge and walks into him.
        {"coming down the column", {3, 0, 1}, BACK, false, "1,0 2,0", true},
        // The same dog walking away up the column: it turns at the top and comes back long after he has passed.
        {"walking away up the column", {3, 0, 1}, FORWARD, false, "1,0 2,0 3,0 4,0 5,0", false},
        // Coming down one cell further up it meets him at the column's foot; two cells further, it gets there
        // after he has passed.
        {"meeting him at the column's foot", {3, 0, 2}, BACK, false, "1,0 2,0", true},
        {"crossing behind him", {3, 0, 3}, BACK, false, "1,0 2,0 3,0 4,0 5,0", false},
        // Coming down, but a box in the column turns it back before his row.
        {"turned back by a box", {3, 0, 3}, BACK, true, "1,0 2,0 3,0 4,0 5,0", false},
        // Walking ahead of him along his row: he walks twice as fast and catches it up.
        {"ahead on his row", {3, 0, 0}, RIGHT, false, "1,0 2,0 3,0 4,0", true},
    };
    for (const Case& c : cases) {
        engine::GameObject* dog = nullptr;
        engine::GameObject* rir =
            LoadPreview({"   .     ", "   .     ", "   .     ", "   .     ", ">........"},
                        [&c, &dog](WalkerLevel& l, engine::Scene& s) {
                            dog = l.Box(s, "Dog", {}, {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "Dog");
                            auto* walker = dog->AddComponent<EntityMovement>();
                            walker->speed = 1.5f;
                            walker->affectedByInvisibleWalls = true;  // it keeps to the floor
                            if (c.boxTurnsItBack)
                                l.Box(s, "Box", l.Cell(3, 3) + Vector3(0, 0.5f, 0), {0.9f, 1, 0.9f}, false, SOLID_LAYER,
                                      "UsableObject");
                        });
        dog->GetTransform()->SetPosition(c.dogCell + Vector3(0, 0.5f, 0));
        Walker(dog)->SetInstantMoveDirection(c.dogFacing);
        const Vector3 start{0, 0, 0};
        PredictAt(rir, &start);
        EXPECT_EQ(Shown(rir), c.prints) << c.name;
        EXPECT_EQ(Preview(rir)->InDanger(), c.danger) << c.name;
    }
}

// A walking alarm clock is foreseen as the dog is, by its own rule: it rolls off the floor's edge and is gone
// where a dog would turn along the edge.
TEST_F(RoutePreview, AWalkingClockIsDangerWhereHeWillMeetIt) {
    struct Case {
        const char* name;
        bool dog;  // a dog on its round in the clock's place
        Vector3 cell;
        Vector3 facing;
        const char* prints;
        bool danger;
    };
    // Rir walks east along the bottom row from (0, 0); a column of floor runs up from (5, 0) to (5, 4).
    const std::vector<Case> cases = {
        {"rolling toward him along his row", false, {8, 0, 0}, LEFT, "1,0 2,0 3,0 4,0", true},
        {"coming down the column as he gets there", false, {5, 0, 3}, BACK, "1,0 2,0 3,0 4,0", true},
        {"crossing behind him", false, {5, 0, 4}, BACK, "1,0 2,0 3,0 4,0 5,0", false},
        // Down the column, across his row and off its near edge before he comes...
        {"rolled off the edge before he comes", false, {5, 0, 1}, BACK, "1,0 2,0 3,0 4,0 5,0", false},
        // ...where a dog turns along the row's edge toward him.
        {"a dog there turns toward him", true, {5, 0, 1}, BACK, "1,0 2,0 3,0", true},
    };
    for (const Case& c : cases) {
        engine::GameObject* hazard = nullptr;
        engine::GameObject* rir = LoadPreview({"     .    ", "     .    ", "     .    ", "     .    ", ">........."},
                                              [&c, &hazard](WalkerLevel& l, engine::Scene& s) {
                                                  if (!c.dog) {
                                                      hazard = WalkingClock(l, s);
                                                      return;
                                                  }
                                                  hazard = l.Box(s, "Dog", {}, {0.8f, 1, 0.8f}, true, TRIGGER_LAYER,
                                                                 "Dog");
                                                  auto* walker = hazard->AddComponent<EntityMovement>();
                                                  walker->speed = 1.5f;
                                                  walker->affectedByInvisibleWalls = true;
                                              });
        hazard->GetTransform()->SetPosition(c.cell + Vector3(0, c.dog ? 0.5f : 1.5f, 0));
        Walker(hazard)->SetInstantMoveDirection(c.facing);
        const Vector3 start{0, 0, 0};
        PredictAt(rir, &start);
        EXPECT_EQ(Shown(rir), c.prints) << c.name;
        EXPECT_EQ(Preview(rir)->InDanger(), c.danger) << c.name;
    }
}

// The pillow on his own cell he has touched already: whether it still softens the next landing is his walker's
// to say (it does not once he has come down on it).
TEST_F(RoutePreview, APillowUnderHimCountsAsHisWalkerSays) {
    engine::GameObject* rir = LoadPreview({">..  ...."}, [](WalkerLevel& l, engine::Scene& s) {
        l.Pillow(s, l.Cell(0, 0));
        l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0));
    });
    for (const bool soft : {false, true}) {
        Walker(rir)->hasSafeLanding = soft;
        PredictAt(rir);
        EXPECT_EQ(Shown(rir), soft ? "1,0 2,0 5,0 6,0 7,0" : "1,0 2,0 5,0") << soft;
        EXPECT_EQ(Preview(rir)->InDanger(), !soft) << soft;
    }
}

TEST_F(RoutePreview, WallCheckTurnsClockwiseUntilASideIsOpen) {
    struct Case {
        const char* name;
        std::vector<Vector3> blocked;  // neighbours of the cell, as directions from it
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"open", {}, RIGHT},
        {"ahead", {RIGHT}, BACK},
        {"ahead, right and left", {RIGHT, BACK, FORWARD}, LEFT},
        // He turns a third time and leaves by the last side, as the walker does.
        {"ahead, right and behind", {RIGHT, BACK, LEFT}, FORWARD},
        {"every side", {RIGHT, BACK, LEFT, FORWARD}, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        engine::GameObject* rir = LoadPreview({">..", "...", "..."}, [&c](WalkerLevel& l, engine::Scene& s) {
            for (const Vector3& d : c.blocked) l.Block(s, l.Cell(1, 1) + d);
        });
        const Vector3 p = level.Cell(1, 1) + Vector3(0, 1, 0);
        EXPECT_EQ(Preview(rir)->WallCheck(p, RIGHT), c.expected) << c.name;
    }
}

TEST_F(RoutePreview, GlovesAndPillowsAreWalkedOverButOtherUsableObjectsTurnHim) {
    for (const char* name : {"Glove", "Pillow", "Apple"}) {
        engine::GameObject* rir = LoadPreview({">..."}, [name](WalkerLevel& l, engine::Scene& s) {
            l.Box(s, name, l.Cell(2, 0) + Vector3(0, 0.4f, 0), {0.8f, 0.8f, 0.8f}, true, TRIGGER_LAYER, "UsableObject");
        });
        const Vector3 p = level.Cell(1, 0) + Vector3(0, 1, 0);
        EXPECT_EQ(Preview(rir)->WallCheck(p, RIGHT), std::string(name) == "Apple" ? BACK : RIGHT) << name;
    }
}

TEST_F(RoutePreview, DangerClosenessGrowsAsHeWalksOnAndTurningAwayReportsTheEnd) {
    engine::GameObject* rir = LoadPreview({"......>.. ."});
    Preview(rir)->SetInDanger(false);  // as a respawn does: the next prediction enters danger afresh
    std::vector<std::pair<bool, float>> events;
    Preview(rir)->DangerChanged.Subscribe(engine::EventHandler<DangerChangedEventArgs>::Handler::Callable(
        [&events](engine::Object*, const DangerChangedEventArgs& a) { events.emplace_back(a.InDanger, a.Progress); }));
    // The gap is three cells ahead of his cell (x 9); alpha is how far he has come toward the next cell.
    for (float along : {0.0f, 0.25f, 0.75f}) {
        const Vector3 at = level.Cell(6, 0) + Vector3(along, 0, 0);
        PredictAt(rir, &at);
        EXPECT_TRUE(Preview(rir)->InDanger());
        EXPECT_NEAR(Preview(rir)->Progress, 1.0f - (2.0f - along) / 4.0f, 1e-5f) << along;
        // The nearest print fades out as he leaves his cell, the farthest fades in.
        EXPECT_NEAR(Preview(rir)->footprints[0]->Alpha(), 1.0f - along, 1e-5f);
        EXPECT_NEAR(Preview(rir)->footprints[4]->Alpha(), along, 1e-5f);
    }
    ASSERT_EQ(events.size(), 1u);  // raised once, on entering danger
    EXPECT_TRUE(events[0].first);
    EXPECT_NEAR(events[0].second, 0.5f, 1e-5f);

    Walker(rir)->SetMoveDirection(LEFT);
    const Vector3 back = level.Cell(6, 0);
    PredictAt(rir, &back);
    EXPECT_FALSE(Preview(rir)->InDanger());
    EXPECT_EQ(Shown(rir), "5,0 4,0 3,0 2,0 1,0");
    EXPECT_FLOAT_EQ(Preview(rir)->Progress, 0.0f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], std::make_pair(false, 1.0f));
}

TEST_F(RoutePreview, ASinglePrintStillGivesAClosenessForADropRightAhead) {
    engine::GameObject* rir = LoadPreview({">. "}, nullptr, 1);
    PredictAt(rir);
    EXPECT_FALSE(Preview(rir)->InDanger());  // the one print lies on the floor ahead
    engine::GameObject* edge = LoadPreview({"> "}, nullptr, 1);
    PredictAt(edge);
    EXPECT_TRUE(Preview(edge)->InDanger());
    EXPECT_TRUE(std::isfinite(Preview(edge)->Progress));
    EXPECT_FLOAT_EQ(Preview(edge)->Progress, 1.0f);
}

TEST_F(RoutePreview, PrintsHideWhileHeStandsAndComeBackOneByOneAfterAStart) {
    engine::GameObject* rir = LoadPreview({">..................."});
    Frames(30);
    // His walker has just left Spawning: the prints are revealed from his feet outwards, one per 0.4 s, as
    // sampled by each prediction a second apart.
    std::vector<int> shown;
    for (int second = 0; second < 3; ++second) {
        int count = 0;
        for (const auto& print : Preview(rir)->footprints) count += print->IsShown() ? 1 : 0;
        shown.push_back(count);
        Frames(60);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 5}));
    EXPECT_FALSE(Preview(rir)->isPresenting);

    SleepwalkerState::SetState(SleepwalkerState::State::Idle);
    Frames(1);
    for (const auto& print : Preview(rir)->footprints) EXPECT_FALSE(print->IsShown());
    EXPECT_FALSE(Preview(rir)->footPrintsEnabled);

    // Past the exit door they stay away.
    SleepwalkerState::SetState(SleepwalkerState::State::Walking);
    WorldState::CurrentState = WorldState::State::Outro;
    Frames(120);
    for (const auto& print : Preview(rir)->footprints) EXPECT_FALSE(print->IsShown());
}

}  // namespace
}  // namespace walkertest
