/*
 * Applies a world's unlock rule to its levels and works out whether the world counts as completed.
 * Update picks one of three rules from Hard and ID, and each rule rewrites Completed from the
 * levels' present states, so it can be run again after any progress.
 */
#include "game/flow/director/World.h"

namespace {
// The first HARD world teaches the keys on its first level before opening the rest.
constexpr int HARD_TUTORIAL_WORLD_ID = 2;
}  // namespace

World::World(int id, std::string name) : World(id, std::move(name), false, false) {}

World::World(int id, std::string name, bool hard) : World(id, std::move(name), hard, false) {}

World::World(int id, std::string name, bool hard, bool endWithcredits)
    : ID(id), Name(std::move(name)), Hard(hard), EndWithcredits(endWithcredits) {}

void World::Update() {
    if (Locked) return;
    if (!Hard) UpdateNormal();
    else if (ID == HARD_TUTORIAL_WORLD_ID) UpdateHardTutorial();
    else UpdateHard();
}

// A locked level opens only when all levels before it are complete. With levels 0 and 1 complete,
// index 2 passes (2 < 2 + 1) and opens, but index 3 fails (3 < 2 + 1) and stays locked. A world
// without levels ends up Completed.
void World::UpdateNormal() {
    Completed = true;
    int completedBefore = 0;
    for (size_t i = 0; i < Levels.size(); ++i) {
        Level& level = Levels[i];
        if (level.IsLocked() && static_cast<int>(i) < completedBefore + OPEN_NEW_LEVELS)
            level.State = Level::LevelState::Open;
        if (level.IsComplete()) ++completedBefore;
        else Completed = false;
    }
}

void World::UpdateHardTutorial() {
    Completed = true;
    if (Levels.empty()) return;
    if (!Levels[0].IsComplete()) {
        Levels[0].State = Level::LevelState::Open;
        Completed = false;
        return;
    }
    // Once the tutorial level is done the world counts as completed, which unlocks the next one.
    for (size_t i = 1; i < Levels.size(); ++i)
        if (Levels[i].IsLocked()) Levels[i].State = Level::LevelState::Open;
}

// All locked levels open at once, but Completed still needs each of them finished.
void World::UpdateHard() {
    Completed = true;
    for (Level& level : Levels) {
        if (level.IsLocked()) level.State = Level::LevelState::Open;
        if (!level.IsComplete()) Completed = false;
    }
}

// The pointer leads into the Levels vector, so it must not be kept across a change that
// reallocates or replaces that vector.
Level* World::GetLevel(int levelID) {
    for (Level& level : Levels)
        if (level.ID == levelID) return &level;
    return nullptr;
}

const Level* World::GetLevel(int levelID) const { return const_cast<World*>(this)->GetLevel(levelID); }
