#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/GameFixture.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/AchievementFixture.h"
#include "game/flow/achievements/AchievementType.h"
#include "game/flow/director/SceneManager.h"
#include "game/levels/LevelSolutionsFixture.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace levelstest {
namespace {

TEST_F(LevelSolutions, EverySolutionWinsItsLevelNormalAndHard) {
    const std::vector<LevelCase> levels = SolvedLevels();
    ASSERT_FALSE(levels.empty());
    const int checks = engine::PhysicsWorld::KeptRayChecks();
    for (const LevelCase& level : levels) ExpectTheSolutionWins(level);
    // The plays asked rays again (a standing character's shadow, a fan's reach): their kept answers were compared.
    EXPECT_GT(engine::PhysicsWorld::KeptRayChecks(), checks);
}

// A level plays the same after any other: the normal levels in one run, in an order of their own (from the test
// program's random seed when it shuffles, else a fixed one), each won by its solution.
TEST_F(LevelSolutions, EveryLevelWinsAfterAnyOtherInAShuffledOrder) {
    std::vector<LevelCase> levels;
    for (const LevelCase& level : SolvedLevels())
        if (level.world < 2) levels.push_back(level);
    ASSERT_FALSE(levels.empty());
    const int seed = ::testing::UnitTest::GetInstance()->random_seed();
    std::mt19937 shuffle(seed != 0 ? static_cast<unsigned>(seed) : 20240601u);
    std::shuffle(levels.begin(), levels.end(), shuffle);
    std::string order;
    for (const LevelCase& level : levels) order += level.scene + "; ";
    SCOPED_TRACE("order: " + order);
    for (const LevelCase& level : levels) ExpectTheSolutionWins(level);
}

// The moves of a solution file: its lines without the comments.
std::string Moves(const std::string& path) {
    std::ifstream file(path);
    std::string line, moves;
    while (std::getline(file, line))
        if (!line.empty() && line[0] != '#') moves += line + "\n";
    return moves;
}

// A HARD level asks for other moves: its key lies off the route the normal moves give Rir, or a box of the HARD
// world stands in that route or in the shut door's ring, so its solution is not the normal one, and the normal
// moves played in the HARD world do not win it (the shut door turns Rir round a ring that misses the key, or the
// moves lose him). Every level of the HARD worlds is held to this.

TEST_F(LevelSolutions, TheNormalMovesDoNotWinTheHardLevel) {
    int levels = 0;
    for (const LevelCase& level : SolvedLevels()) {
        if (level.world < 2) continue;
        SCOPED_TRACE(level.scene + " HARD");
        const std::string normal = InputPath(level.scene, "");
        ASSERT_TRUE(std::filesystem::exists(normal));
        EXPECT_NE(Moves(normal), Moves(InputPath(level.scene, " HARD")));
        const Play play = PlayLevel(level.world, level, normal, false, testsupport::Seconds(60));
        EXPECT_FALSE(play.outro);
        EXPECT_FALSE(play.youWin);
        EXPECT_FALSE(SceneManager::Instance()->GetLevel(level.world, level.level)->IsComplete());
        ++levels;
    }
    EXPECT_GT(levels, 0);
}

// W2 08 has two ways to the door: the plain one takes Rir over a cell that loses the level's achievement, the
// cleverer one (tests/data/levels/W2 08 - filler SMART.input) goes round it. Only the second earns it.
TEST_F(LevelSolutions, OnlyTheCleverWayThroughW2_08EarnsItsAchievement) {
    const LevelCase level{1, 7, "W2 08 - filler"};
    ASSERT_EQ(SceneManager::Instance()->GetLevel(level.world, level.level)->Name, level.scene);
    achievementtest::RecordingAchievements* recorder = achievementtest::InstallRecorder();
    const auto earned = [recorder] {
        return std::count(recorder->grants.begin(), recorder->grants.end(), AchievementType::SmartGuyHuh);
    };
    for (const auto& [suffix, earns] : {std::pair<std::string, bool>{"", false}, {" SMART", true}}) {
        SCOPED_TRACE(level.scene + suffix);
        const auto before = earned();
        const Play play = PlayLevel(level.world, level, InputPath(level.scene, suffix));
        EXPECT_TRUE(play.youWin);
        EXPECT_EQ(play.respawns, 0);
        EXPECT_EQ(earned() - before, earns ? 1 : 0);
    }
}

}  // namespace
}  // namespace levelstest
