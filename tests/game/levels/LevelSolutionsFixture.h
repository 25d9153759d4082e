#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/WorldState.h"
#include "support/RunUntil.h"

namespace levelstest {

using Rir = SleepwalkerState::State;
using WS = WorldState::State;

// A level by its place in the level table; the HARD worlds (2 and 3) replay the scenes of worlds 0 and 1.
struct LevelCase {
    int world;
    int level;
    std::string scene;
};

// The input file of a level's play: tests/data/levels/<scene><suffix>.input.
std::string InputPath(const std::string& scene, const std::string& suffix);

// For writing a solution: ULORRA_LEVEL_ONLY=<scene> plays that scene alone (normal and HARD), ULORRA_LEVEL_WORLD=<id>
// only the levels of that world of the table (0 and 1, their HARD twins 2 and 3).
bool Wanted(const World& world, const std::string& scene);

// Every level of the table whose solution is written (tests/data/levels/<scene>.input) and wanted.
std::vector<LevelCase> SolvedLevels();

// What happened in one play of a level.
struct Play {
    bool outro = false;
    bool fellOnBed = false;
    bool youWin = false;
    bool gameOver = false;
    int respawns = 0;
    int keysCollected = 0;
    // When the level began to be lost and when it was over (game seconds, -1 when it never was), and whether Rir
    // fell as into the void before it began to be lost.
    float losingAt = -1;
    float gameOverAt = -1;
    bool fellBeforeLosing = false;
    // Before the door: the brightest the bed's light and the darkest the level's ambient light were; and whether
    // the route scout's trail marks lay on the board.
    float bedLight = 0;
    float darkestAmbient = 1;
    bool marked = false;
};

// Each level as the player meets it: loaded by the director from the level selection (a restart, so past its
// cutscene), played by a scripted input on the virtual clock.
class LevelSolutions : public gametest::SceneFileTest {
protected:
    // Every play is also a check of the kept ray answers: each one reused is cast again and must be the same.
    void SetUp() override;
    void TearDown() override;
    int keptRayMismatches_ = 0;

    // Loads the level through the director and plays the input file from the short pause on, for at most the
    // given time or until the level is won or lost (or, when asked, until Rir has respawned once).
    // `watch`, when given, is called in every frame from the level's load to the end of the play.
    Play PlayLevel(int world, const LevelCase& level, const std::string& input, bool stopAtRespawn = false,
                   testsupport::FrameSpan limit = testsupport::Seconds(100),
                   const std::function<void()>& watch = nullptr);

    // For writing a solution: where the two are, twice a second (ULORRA_LEVEL_TRACE=1).
    static void TraceFrame(int frame);

    // Plays the level's solution to the win, then goes on from the win to the menu.
    void ExpectTheSolutionWins(const LevelCase& level);

    // Once the result bar has come up, Rir in his bed is above it on every screen from 4:3 to 21:9: the bed's
    // footprint and Rir are in the picture and clear of the bar, and so is the board's lowest cell (the close view
    // of the win once left the cells nearest the camera under the bar).
    void ExpectTheBedAboveTheResultBar();

    // The level's state in the save the loading scene wrote on the way out.
    bool SavedComplete(int world, int level);
};

}  // namespace levelstest
