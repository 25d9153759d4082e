/*
 * Builds the fixed table of worlds and levels and answers lookups and unlocking on it. Generate
 * fills the worlds in play order and runs Update once, so a new collection already has its first
 * world unlocked. Lookups hand out pointers into the collection's own vectors, so these stay valid
 * only while the vectors are not resized or replaced.
 */
#include "game/flow/director/LevelCollection.h"

#include <array>

namespace {

constexpr int LEVELS_PER_WORLD = 15;

const std::array<const char*, LEVELS_PER_WORLD> WORLD1_LEVELS = {
    "W1 01 - Basic intro", "W1 02 - filler",       "W1 03 - filler", "W1 04 - Wall intro", "W1 05 - filler",
    "W1 06 - filler",      "W1 07 - Portal intro", "W1 08 - filler", "W1 09 - filler",     "W1 10 - filler",
    "W1 11 - Clock intro", "W1 12 - filler",       "W1 13 - filler", "W1 14 - filler",     "W1 15 - filler",
};

const std::array<const char*, LEVELS_PER_WORLD> WORLD2_LEVELS = {
    "W2 01 - World intro", "W2 02 - Fan intro", "W2 03 - filler", "W2 04 - Plank intro", "W2 05 - filler",
    "W2 06 - filler",      "W2 07 - filler",    "W2 08 - filler", "W2 09 - filler",      "W2 10 - Dog intro",
    "W2 11 - filler",      "W2 12 - filler",    "W2 13 - filler", "W2 14 - filler",      "W2 15 - filler",
};

// The levelID is the zero-based index, not the number in the scene name: 8 means the scene "W1 09
// - filler".
struct Cutscene {
    int levelID;
    const char* scene;
};

World MakeWorld(int id, const char* name, bool hard, bool endWithCredits,
                const std::array<const char*, LEVELS_PER_WORLD>& names, const std::array<Cutscene, 2>& cutscenes) {
    World world(id, name, hard, endWithCredits);
    world.Levels.reserve(LEVELS_PER_WORLD);
    for (int i = 0; i < LEVELS_PER_WORLD; ++i) {
        // Declared inside the loop so that each level starts without a cutscene and the move below
        // leaves nothing behind for the next.
        std::optional<std::string> cutscene;
        for (const Cutscene& c : cutscenes)
            if (c.levelID == i) cutscene = c.scene;
        world.Levels.emplace_back(id, i, names[i], std::move(cutscene));
    }
    return world;
}

}  // namespace

LevelCollection LevelCollection::Generate() {
    // The HARD worlds replay the scenes (and cutscenes) of their normal worlds.
    const std::array<Cutscene, 2> world1Cutscenes = {{{0, "CutScene01"}, {8, "CutScene02"}}};
    const std::array<Cutscene, 2> world2Cutscenes = {{{0, "CutScene03"}, {6, "CutScene04"}}};
    LevelCollection collection;
    collection.Worlds.reserve(4);
    // Position and id agree here, and the order matters: Update unlocks along it and GetNextLevel
    // walks it.
    collection.Worlds.push_back(MakeWorld(0, "World 1", false, false, WORLD1_LEVELS, world1Cutscenes));
    collection.Worlds.push_back(MakeWorld(1, "World 2", false, true, WORLD2_LEVELS, world2Cutscenes));
    collection.Worlds.push_back(MakeWorld(2, "World 1 - HARD", true, false, WORLD1_LEVELS, world1Cutscenes));
    collection.Worlds.push_back(MakeWorld(3, "World 2 - HARD", true, true, WORLD2_LEVELS, world2Cutscenes));
    collection.Update();
    return collection;
}

void LevelCollection::Update() {
    // Starting with true is what unlocks the first world, which has no predecessor.
    bool previousCompleted = true;
    for (World& world : Worlds) {
        // Unlocking is one-way: a world never locks again.
        if (previousCompleted) world.Locked = false;
        world.Update();
        // Read after the world's own update, so a world found completed in this pass unlocks the
        // next one in the same pass.
        previousCompleted = world.Completed;
    }
}

World* LevelCollection::GetWorld(int worldID) {
    for (World& world : Worlds)
        if (world.ID == worldID) return &world;
    return nullptr;
}

const World* LevelCollection::GetWorld(int worldID) const {
    // The const overloads reuse the search of the non-const ones, which change nothing, and give
    // the result back as const.
    return const_cast<LevelCollection*>(this)->GetWorld(worldID);
}

Level* LevelCollection::GetLevel(int worldID, int levelID) {
    World* world = GetWorld(worldID);
    // An unknown world gives null here instead of being dereferenced.
    return world ? world->GetLevel(levelID) : nullptr;
}

const Level* LevelCollection::GetLevel(int worldID, int levelID) const {
    return const_cast<LevelCollection*>(this)->GetLevel(worldID, levelID);
}

Level* LevelCollection::GetNextLevel(int levelID, int worldID) {
    bool found = false;
    for (Level& level : GetLevels()) {
        if (found) return &level;
        // The match is remembered and the following level returned on the next turn: after world
        // 0, level 14 comes world 1, level 0. After world 3, level 14 the loop ends and null is
        // returned.
        found = level.IsLevel(worldID, levelID);
    }
    return nullptr;
}

const Level* LevelCollection::GetNextLevel(int levelID, int worldID) const {
    return const_cast<LevelCollection*>(this)->GetNextLevel(levelID, worldID);
}

bool LevelCollection::IsOK() const {
    // An empty collection needs its own test, as the loop below would accept it.
    if (Worlds.empty()) return false;
    for (const World& world : Worlds)
        if (!world.IsOK()) return false;
    return true;
}
