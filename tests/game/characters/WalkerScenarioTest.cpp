/*
 * Plays small maps from start to finish and compares the walker's trace and the final world state
 * with the expected ones. Each table row supplies a map, optional mechanisms, a time limit and
 * both expectations, and a single parameterised test body runs them all. A walk ends early on a
 * win or a loss; one that reaches neither runs out of time and fails on the world state.
 */
#include <gtest/gtest.h>

#include "game/characters/WalkerFixture.h"

namespace walkertest {
namespace {

struct Scenario {
    const char* name;
    std::vector<std::string> map;
    std::function<void(WalkerLevel&, engine::Scene&)> extras;
    float seconds;
    const char* trace;
    WorldState::State world;
};

// Subscribes a stand-in for the sleepwalker's animation hub, so unsafe landings have someone to tell.
struct HubStandIn {
    std::vector<PlayRirAnimationEventArgs::AnimationType> requests;
};

class WalkerScenarios : public WalkerTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(WalkerScenarios, CellsAndTurns) {
    const Scenario& s = GetParam();
    // The scene's builder and the event callback hold `level` and `hub` by reference, so the
    // frames have to run inside this body.
    WalkerLevel level;
    level.map = s.map;
    level.extras = s.extras;
    engine::GameObject* rir = Load(level);
    ASSERT_NE(rir, nullptr);
    HubStandIn hub;
    Walker(rir)->PlayAnimation.Subscribe(
        engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
            [&hub](engine::Object*, const PlayRirAnimationEventArgs& a) { hub.requests.push_back(a.AniToPlay); }));
    const WalkTrace trace = Walk(rir, s.seconds, [] {
        return WorldState::CurrentState == WorldState::State::YouWin ||
               WorldState::CurrentState == WorldState::State::Losing;
    });
    EXPECT_EQ(trace.Text(), s.trace);
    EXPECT_EQ(WorldState::CurrentState, s.world);
}

// BACK is -z, which leads towards later map rows; FORWARD leads towards row 0.
const Vector3 RIGHT{1, 0, 0}, LEFT{-1, 0, 0}, FORWARD{0, 0, 1}, BACK{0, 0, -1};

// Traces stop one cell short of the bed: feeler and bed, each 0.45 in half width, touch at a
// distance of 0.9, before his position rounds to the bed's cell. The fan pushes him without a
// letter because his own direction stays +x. The portal wall at 4 - 0.5 = 3.5 stands on the edge
// of cell 3.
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
        Scenario{"TrampolineWithAPillowLandsSafely",
                 {">..  .B"},
                 [](WalkerLevel& l, engine::Scene& s) {
                     // Lies on the cell before the trampoline, so he passes it before the jump.
                     // The next scenario differs just in lacking it, and ends in a loss.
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
                     // The single pillow comes before the first jump and has to serve for both
                     // landings, at 6 and at 9.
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
