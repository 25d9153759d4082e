/*
 * Runs whole walks through small levels and compares the cells crossed, the turns made and the
 * world state at the end. The scenario table feeds one parameterised test, which loads each map,
 * lets the extras add mechanisms and walks until the level is won, lost or out of time. A second
 * fixture loads the project's own settings and templates and repeats one trampoline jump over many
 * lengths, starts and two directions.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/JumpTarget.h"
#include "game/level/mechanisms/Trampoline.h"

namespace walkertest {
namespace {

// The trace lists the cells as x,z, with z counted from the map's bottom row, and a sign for the
// new direction at each turn, after which the cell is written again: "2,1 v 2,1" is a turn to the
// back on cell (2, 1). The seconds are an upper limit, since the walk stops at a win or a loss.
// The extras may be empty.
struct Scenario {
    const char* name;
    std::vector<std::string> map;
    std::function<void(WalkerLevel&, engine::Scene&)> extras;
    float seconds;
    const char* trace;
    WorldState::State world;
};

// GoogleTest calls this to print a parameter, and finds it because it lies in the namespace of
// Scenario. Without it a failure would show the struct's raw bytes.
void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }

// Subscribes a stand-in for the sleepwalker's animation hub, so unsafe landings have someone to tell.
struct HubStandIn {
    std::vector<PlayRirAnimationEventArgs::AnimationType> requests;
};

class WalkerScenarios : public WalkerTest, public ::testing::WithParamInterface<Scenario> {};

// Stopping as soon as the level is won or lost keeps later movement out of the trace, which is
// compared as a whole.
TEST_P(WalkerScenarios, CellsAndTurns) {
    const Scenario& s = GetParam();
    WalkerLevel level;
    level.map = s.map;
    level.extras = s.extras;
    engine::GameObject* rir = Load(level);
    ASSERT_NE(rir, nullptr);
    HubStandIn hub;
    // The handler refers to the local hub, so the hub has to live through the walk, and the
    // subscription has to be made before it.
    Walker(rir)->PlayAnimation.Subscribe(engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
        [&hub](engine::Object*, const PlayRirAnimationEventArgs& a) { hub.requests.push_back(a.AniToPlay); }));
    const WalkTrace trace = Walk(rir, s.seconds, [] {
        return WorldState::CurrentState == WorldState::State::YouWin ||
               WorldState::CurrentState == WorldState::State::Losing;
    });
    EXPECT_EQ(trace.Text(), s.trace);
    EXPECT_EQ(WorldState::CurrentState, s.world);
}

// A pillow on the landing cell saves him whatever the jump's length and wherever it starts: the jump's end is
// found the same way on every cell, and the shipped pillow reaches up to where his feeler is at that end.
class ShippedPillow : public WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        // The template names the project's layers.
        ASSERT_TRUE(engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml"));
    }
    // The settings are shared by the whole program, so they are reset for the tests that follow,
    // once the base fixture has finished with them.
    void TearDown() override {
        WalkerTest::TearDown();
        engine::ProjectSettings::Reset();
    }
};

// Two directions, four lengths and four starting offsets make 32 levels. The offset shifts the
// whole path along the grid, so the landing is tried at different coordinates for the same length.
TEST_F(ShippedPillow, OnTheLandingCellItSavesEveryJump) {
    engine::GameObject* pillow = engine::Resources::Load<engine::GameObject>("Level/Pillow");
    engine::GameObject* trampolinePad = engine::Resources::Load<engine::GameObject>("Mechanisms/Trampoline");
    ASSERT_NE(pillow, nullptr);
    ASSERT_NE(trampolinePad, nullptr);
    for (const bool north : {false, true}) {
        for (int length = 1; length <= 4; ++length) {
            for (int offset = 0; offset < 4; ++offset) {
                SCOPED_TRACE((north ? "north, " : "east, ") + std::to_string(length) + " cells, from " +
                             std::to_string(offset));
                // The path: floor up to Rir, a cell, the trampoline, the gap, the landing cell and the bed.
                std::string path = std::string(static_cast<size_t>(offset), '.') + (north ? "^" : ">") + ".";
                // With offset 1 and length 2, going east, the path is ".>. ..B": Rir is at 1, the
                // trampoline at 2, the gap at 3, the landing cell at 4 and the bed at 6. With
                // length 1 there is no gap.
                const int trampoline = offset + 1;
                path += std::string(static_cast<size_t>(length - 1), ' ') + "..B";
                const int landing = trampoline + length;
                WalkerLevel level;
                if (north) {
                    // Map rows run from the top down, so the path is written backwards, one cell a
                    // row, to put its start in the bottom row.
                    for (auto it = path.rbegin(); it != path.rend(); ++it) level.map.push_back(std::string(1, *it));
                } else {
                    level.map = {path};
                }
                // Turns a distance along the path into a cell. Going north it counts up from the
                // bottom row and needs the map's final size, so the map has to be filled before
                // the first call.
                auto cell = [&level, north](int along) {
                    return north ? level.Cell(0, static_cast<int>(level.map.size()) - 1 - along) : level.Cell(along, 0);
                };
                engine::GameObject* rir = Load(level);
                ASSERT_NE(rir, nullptr);
                engine::Instantiate(pillow, cell(landing) + Vector3(0, 0.4f, 0), engine::Quaternion::Identity());
                engine::GameObject* marker = engine::GameObject::Create("JumpTarget");
                marker->GetTransform()->SetPosition(cell(landing));
                engine::GameObject* pad =
                    engine::Instantiate(trampolinePad, cell(trampoline), engine::Quaternion::Identity());
                // The target is set before the walk starts, since the jump's end depends on it.
                pad->GetComponent<Trampoline>()->target = marker->AddComponent<JumpTarget>();
                bool died = false;
                Walker(rir)->PlayAnimation.Subscribe(
                    engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
                        [&died](engine::Object*, const PlayRirAnimationEventArgs& a) {
                            if (a.AniToPlay == PlayRirAnimationEventArgs::AnimationType::JumpedToDeath) died = true;
                        }));
                // Only a win stops the walk early, so a failed jump runs for the full 12 seconds
                // before the checks report it.
                Walk(rir, 12, [] { return WorldState::CurrentState == WorldState::State::YouWin; });
                EXPECT_FALSE(died);
                EXPECT_EQ(WorldState::CurrentState, WorldState::State::YouWin);
            }
        }
    }
}

// The top row of a map has the highest z, so FORWARD points up the map and BACK down it.
const Vector3 RIGHT{1, 0, 0}, LEFT{-1, 0, 0}, FORWARD{0, 0, 1}, BACK{0, 0, -1};

// The bed's own cell is missing from the traces because the walk stops when he gets there. Being
// blown adds no turn sign: in the fan scenario he goes from 2,2 down to 2,0 while his walking
// direction stays right, and so he walks on to the bed at 3,0. Cells he flies over in a jump are
// listed like those he walks on.
INSTANTIATE_TEST_SUITE_P(
    Walker, WalkerScenarios,
    ::testing::Values(
        Scenario{"StraightToTheBed", {">..B"}, nullptr, 5, "0,0 1,0 2,0", WorldState::State::YouWin},
        Scenario{"TurnAtABlock", {">..#", "..B."}, nullptr, 5, "0,1 1,1 2,1 v 2,1", WorldState::State::YouWin},
        Scenario{"TwoTurnsInACorner",
                 {"...#", "B>.#", "..##"},
                 nullptr,
                 6,
                 "1,1 2,1 v 2,1 < 2,1 1,1",
                 WorldState::State::YouWin},
        Scenario{"GloveTurn",
                 {"..B", ">.."},
                 [](WalkerLevel& l, engine::Scene& s) { l.Glove(s, l.Cell(2, 1), FORWARD); },
                 5,
                 "0,0 1,0 2,0 ^ 2,0",
                 WorldState::State::YouWin},
        Scenario{"BlownByAFanWalksOnInTheOldDirection",
                 {"  . ", ">.. ", "  . ", "  .B"},
                 [](WalkerLevel& l, engine::Scene& s) { l.Fan(s, l.Cell(2, 0), BACK); },
                 8,
                 "0,2 1,2 2,2 2,1 2,0",
                 WorldState::State::YouWin},
        // A block on the cell past the air: the blow sets him down on the last cell of air, and he walks on.
        Scenario{"BlownAgainstABlockStopsOnTheLastCellOfAir",
                 {"  B ", "...#", " ^  "},
                 [](WalkerLevel& l, engine::Scene& s) { l.Fan(s, l.Cell(0, 1), RIGHT); },
                 8,
                 "1,0 1,1 2,1",
                 WorldState::State::YouWin},
        // A block that leaves the fan a single cell of air: caught there, he is not carried into the block.
        Scenario{"ABlockAfterOneCellOfAirLeavesHimThere",
                 {" B  ", "..#.", " ^  "},
                 [](WalkerLevel& l, engine::Scene& s) { l.Fan(s, l.Cell(0, 1), RIGHT); },
                 8,
                 "1,0 1,1",
                 WorldState::State::YouWin},
        // A chain: the first fan blows him down its column into the second fan's wind, which blows him on east.
        Scenario{"BlownIntoTheNextFansWindHeIsBlownOnByIt",
                 {"  .   ", ">..   ", "  .   ", " ....B"},
                 [](WalkerLevel& l, engine::Scene& s) {
                     // Cell counts rows from the top, so this fan is in the highest row, z 3, and
                     // the next one in the lowest, z 0. Their winds meet at 2,0, where he changes
                     // from the first to the second.
                     l.Fan(s, l.Cell(2, 0), BACK, 3);
                     l.Fan(s, l.Cell(1, 3), RIGHT, 3);
                 },
                 10,
                 "0,2 1,2 2,2 2,1 2,0 3,0 4,0",
                 WorldState::State::YouWin},
        Scenario{"TrampolineWithAPillowLandsSafely",
                 {">..  .B"},
                 [](WalkerLevel& l, engine::Scene& s) {
                     // The pillow lies on the cell before the trampoline, not where he lands, and
                     // still makes the landing safe. It is the only difference from the next
                     // scenario, which is lost.
                     l.Pillow(s, l.Cell(1, 0));
                     l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0));
                 },
                 8,
                 "0,0 1,0 2,0 3,0 4,0 5,0",
                 WorldState::State::YouWin},
        Scenario{"TrampolineWithoutAPillowKills",
                 {">..  .B"},
                 [](WalkerLevel& l, engine::Scene& s) { l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0)); },
                 8,
                 "0,0 1,0 2,0 3,0 4,0 5,0",
                 WorldState::State::Losing},
        Scenario{"TwoTrampolinesInARowNeedOnePillow",
                 {">..   .  .B"},
                 [](WalkerLevel& l, engine::Scene& s) {
                     // Cell 6 is both the end of the first jump and the start of the second, and
                     // this one pillow, passed before either, is enough for both landings.
                     l.Pillow(s, l.Cell(1, 0));
                     l.TrampolineTo(s, l.Cell(2, 0), l.Cell(6, 0));
                     l.TrampolineTo(s, l.Cell(6, 0), l.Cell(9, 0));
                 },
                 10,
                 "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0 9,0",
                 WorldState::State::YouWin},
        Scenario{"PortalWallPutsHimInFront",
                 {">...", "   B"},
                 [](WalkerLevel& l, engine::Scene& s) { l.PortalWall(s, l.Cell(4, 0) + Vector3(-0.5f, 0, 0), LEFT); },
                 6,
                 "0,1 1,1 2,1 3,1 v 3,1",
                 WorldState::State::YouWin}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace walkertest
