#pragma once

#include <ranges>
#include <vector>

#include "game/flow/World.h"

// The game's progress: every world with its levels. The root of the save.
class LevelCollection {
public:
    std::vector<World> Worlds;  // in order

    // The fixed table of the game: four worlds of fifteen levels, with the unlock rules applied once
    // (world 0 unlocked with its first level open).
    static LevelCollection Generate();

    // Unlocks each world whose predecessor is completed (the first always) and runs every world's rule.
    void Update();
    World* GetWorld(int worldID);
    const World* GetWorld(int worldID) const;
    Level* GetLevel(int worldID, int levelID);
    const Level* GetLevel(int worldID, int levelID) const;
    // The level after the given one in play order, across world boundaries (level id first); null for the very
    // last level or when no level matches.
    Level* GetNextLevel(int levelID, int worldID);
    const Level* GetNextLevel(int levelID, int worldID) const;

    // Every level of every world, in order, without copying.
    auto GetLevels() {
        return Worlds | std::views::transform([](World& world) -> std::vector<Level>& { return world.Levels; }) |
               std::views::join;
    }
    auto GetLevels() const {
        return Worlds |
               std::views::transform([](const World& world) -> const std::vector<Level>& { return world.Levels; }) |
               std::views::join;
    }

    // At least one world, and every world has levels; a loaded save is used only when this holds.
    bool IsOK() const;
};
