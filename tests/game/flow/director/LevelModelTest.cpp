/*
 * The level table and its unlock rules are tested here as plain data, without engine or scenes.
 * LevelCollection::Generate builds four worlds of fifteen levels; a test changes level states
 * directly and then calls Update, which works out which levels are open and which worlds are
 * completed or unlocked. Until Update runs, those results do not follow the changed states. The
 * remaining tests cover lookup, equality and the validity check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/director/LevelCollection.h"

namespace {

using State = Level::LevelState;

// Sets the given levels first and updates once at the end, so the rules see the finished pattern.
// The ids must exist, because the pointer from GetLevel is used unchecked.
void Complete(LevelCollection& collection, int worldID, std::initializer_list<int> levelIDs) {
    for (int id : levelIDs) collection.GetLevel(worldID, id)->State = State::Complete;
    collection.Update();
}

// Marks locked levels as complete too, so no level has to be opened first.
void CompleteWorld(LevelCollection& collection, int worldID) {
    for (Level& level : collection.GetWorld(worldID)->Levels) level.State = State::Complete;
    collection.Update();
}

std::vector<State> States(const World& world) {
    std::vector<State> states;
    for (const Level& level : world.Levels) states.push_back(level.State);
    return states;
}

// Fills the list up to fifteen states: Expected({Complete}, Open) is one Complete followed by
// fourteen Open, and an empty head gives fifteen equal states.
std::vector<State> Expected(std::initializer_list<State> head, State rest) {
    std::vector<State> states(head);
    states.resize(15, rest);
    return states;
}

TEST(LevelTable, FreshTableHasFourWorldsWithOnlyTheFirstLevelOpen) {
    LevelCollection collection = LevelCollection::Generate();
    // An ASSERT, because the loop below indexes four worlds and must not run on a shorter list.
    ASSERT_EQ(collection.Worlds.size(), 4u);
    struct Row {
        const char* name;
        bool hard, endWithCredits, locked;
        const char* firstLevel;
        const char* cutscene0;
        // Index of the one other level with a cutscene, which is the one named in cutscene2.
        int secondCutsceneLevel;
        const char* cutscene2;
    };
    // A HARD world has the same level and cutscene names as its normal form; it differs in its own
    // name and the hard flag, and the first world also in being locked.
    const Row rows[] = {
        {"World 1", false, false, false, "W1 01 - Basic intro", "CutScene01", 8, "CutScene02"},
        {"World 2", false, true, true, "W2 01 - World intro", "CutScene03", 6, "CutScene04"},
        {"World 1 - HARD", true, false, true, "W1 01 - Basic intro", "CutScene01", 8, "CutScene02"},
        {"World 2 - HARD", true, true, true, "W2 01 - World intro", "CutScene03", 6, "CutScene04"},
    };
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const World& world = collection.Worlds[w];
        const Row& row = rows[w];
        EXPECT_EQ(world.ID, w);
        EXPECT_EQ(world.Name, row.name);
        EXPECT_EQ(world.Hard, row.hard);
        EXPECT_EQ(world.EndWithcredits, row.endWithCredits);
        EXPECT_EQ(world.Locked, row.locked);
        EXPECT_FALSE(world.Completed);
        ASSERT_EQ(world.Levels.size(), 15u);
        EXPECT_EQ(world.Levels[0].Name, row.firstLevel);
        for (int i = 0; i < 15; ++i) {
            const Level& level = world.Levels[i];
            EXPECT_EQ(level.ID, i);
            EXPECT_EQ(level.WorldID, w);
            EXPECT_FALSE(level.ShowLoadingScreen);
            // An empty optional never equals a name, so this comparison also fails when the
            // cutscene is missing.
            if (i == 0) EXPECT_EQ(level.Cutscene, row.cutscene0);
            else if (i == row.secondCutsceneLevel) EXPECT_EQ(level.Cutscene, row.cutscene2);
            else EXPECT_FALSE(level.Cutscene.has_value()) << i;
        }
        // In a fresh table a locked world has no open level, not even its first.
        EXPECT_EQ(States(world), Expected({w == 0 ? State::Open : State::Locked}, State::Locked));
    }
    EXPECT_EQ(collection.Worlds[0].Levels[10].Name, "W1 11 - Clock intro");
    EXPECT_EQ(collection.Worlds[1].Levels[9].Name, "W2 10 - Dog intro");
    EXPECT_EQ(collection.Worlds[3].Levels[14].Name, "W2 15 - filler");
}

TEST(LevelUnlockRules, NormalWorldOpensOnlyTheLevelAfterTheUnbrokenCompletedRun) {
    LevelCollection collection = LevelCollection::Generate();
    // Levels 0 to 2 form an unbroken run from the start, so level 3 opens and the rest stay
    // locked.
    Complete(collection, 0, {0, 1, 2});
    EXPECT_EQ(States(collection.Worlds[0]),
              Expected({State::Complete, State::Complete, State::Complete, State::Open}, State::Locked));

    // A gap in the run: level 1 only open, so level 3 stays locked although level 2 is complete.
    LevelCollection gap = LevelCollection::Generate();
    gap.GetLevel(0, 1)->State = State::Open;
    Complete(gap, 0, {0, 2});
    EXPECT_EQ(States(gap.Worlds[0]),
              Expected({State::Complete, State::Open, State::Complete, State::Locked}, State::Locked));
    EXPECT_FALSE(gap.Worlds[0].Completed);
    EXPECT_TRUE(gap.Worlds[1].Locked);
}

TEST(LevelUnlockRules, FinishingEachWorldUnlocksTheNext) {
    LevelCollection collection = LevelCollection::Generate();
    CompleteWorld(collection, 0);
    EXPECT_TRUE(collection.Worlds[0].Completed);
    EXPECT_FALSE(collection.Worlds[1].Locked);
    // One Update is enough for both steps: it completes world 0 and also unlocks world 1 with its
    // first level open.
    EXPECT_EQ(States(collection.Worlds[1]), Expected({State::Open}, State::Locked));
    EXPECT_TRUE(collection.Worlds[2].Locked);

    // The first HARD world offers only its tutorial level...
    CompleteWorld(collection, 1);
    EXPECT_FALSE(collection.Worlds[2].Locked);
    EXPECT_EQ(States(collection.Worlds[2]), Expected({State::Open}, State::Locked));
    EXPECT_FALSE(collection.Worlds[2].Completed);
    EXPECT_TRUE(collection.Worlds[3].Locked);

    // ...and once it is done opens the rest, counts as completed and unlocks the last world fully open.
    Complete(collection, 2, {0});
    EXPECT_EQ(States(collection.Worlds[2]), Expected({State::Complete}, State::Open));
    EXPECT_TRUE(collection.Worlds[2].Completed);
    EXPECT_FALSE(collection.Worlds[3].Locked);
    EXPECT_EQ(States(collection.Worlds[3]), Expected({}, State::Open));
    // Fifteen open levels do not make the last world completed; it counts as completed once they
    // are done.
    EXPECT_FALSE(collection.Worlds[3].Completed);
    CompleteWorld(collection, 3);
    EXPECT_TRUE(collection.Worlds[3].Completed);
}

TEST(LevelUnlockRules, LockedWorldIsLeftAloneAndUnlockingIsOneWay) {
    LevelCollection collection = LevelCollection::Generate();
    World& second = collection.Worlds[1];
    // No level here is complete, so an Update that worked on locked worlds would set this flag
    // back to false.
    second.Completed = true;  // whatever a locked world holds stays as it is
    second.Update();
    EXPECT_TRUE(second.Completed);
    EXPECT_EQ(States(second), Expected({}, State::Locked));

    CompleteWorld(collection, 0);
    ASSERT_FALSE(collection.Worlds[1].Locked);
    // Completed is worked out afresh and drops back to false, but the world unlocked by it stays
    // unlocked.
    collection.Worlds[0].Levels[3].State = State::Open;  // not a real transition; the world is no longer completed
    collection.Update();
    EXPECT_FALSE(collection.Worlds[0].Completed);
    EXPECT_FALSE(collection.Worlds[1].Locked);
}

TEST(LevelLookup, NextLevelCrossesWorldsAndEndsAtTheLastLevel) {
    LevelCollection collection = LevelCollection::Generate();
    // GetNextLevel takes the level index first and the world second, the reverse of GetLevel and
    // IsLevel. So (14, 0) is the last level of world 0, and the next one is world 1, level 0.
    const Level* next = collection.GetNextLevel(14, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsLevel(1, 0));
    ASSERT_NE(collection.GetNextLevel(3, 2), nullptr);
    EXPECT_TRUE(collection.GetNextLevel(3, 2)->IsLevel(2, 4));
    // Null marks the end of the last world, and it is also the answer for a world or level index
    // outside the table, as in the three checks below.
    EXPECT_EQ(collection.GetNextLevel(14, 3), nullptr);
    EXPECT_EQ(collection.GetNextLevel(5, 9), nullptr);
    EXPECT_EQ(collection.GetLevel(4, 0), nullptr);
    EXPECT_EQ(collection.GetLevel(0, 15), nullptr);

    int count = 0;
    for (const Level& level : collection.GetLevels()) {
        // GetLevels walks world by world. Position 17, for example, is world 17 / 15 = 1 and level
        // 17 % 15 = 2.
        EXPECT_EQ(level.WorldID, count / 15);
        EXPECT_EQ(level.ID, count % 15);
        ++count;
    }
    EXPECT_EQ(count, 60);
}

TEST(LevelIdentity, LevelsAreEqualByWorldAndIndex) {
    Level a(1, 4, "a");
    // Differs from a in name, cutscene, loading screen flag and state, and is still equal, since
    // world and index alone decide. Equal levels must also give the same hash to work as hash
    // keys.
    Level b(1, 4, "b", "CutScene01", true);
    b.State = State::Complete;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The same two numbers swapped are a different level.
    EXPECT_FALSE(a == Level(4, 1, "a"));
    // The static form accepts null: a level never equals null, while two nulls are equal.
    EXPECT_FALSE(Level::Equals(&a, nullptr));
    EXPECT_TRUE(Level::Equals(nullptr, nullptr));
    // The text shows the ids as stored, counted from 0 and padded to two digits. A default level
    // has -1 for both.
    EXPECT_EQ(Level(1, 3, "x").ToString(), "W01L03");
    EXPECT_EQ(Level().ToString(), "W-01L-01");
    Level empty;
    EXPECT_EQ(empty.Name, "Default");
    EXPECT_TRUE(empty.IsLocked());
}

TEST(LevelCollectionValidity, EveryWorldNeedsLevels) {
    LevelCollection collection = LevelCollection::Generate();
    EXPECT_TRUE(collection.IsOK());
    // One world without levels makes the whole collection invalid, and so does having no worlds at
    // all.
    collection.Worlds[1].Levels.clear();
    EXPECT_FALSE(collection.IsOK());
    EXPECT_FALSE(LevelCollection().IsOK());
}

}  // namespace
