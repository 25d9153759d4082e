#pragma once

#include <cstddef>
#include <vector>

#include "game/flow/director/World.h"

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

    // Every level of every world, in order, without copying: for (Level& level : collection.GetLevels()).
    template <class W, class L>
    class LevelRange {
    public:
        class Iterator {
        public:
            Iterator(W* world, W* end) : world(world), end(end) { SkipEmptyWorlds(); }
            L& operator*() const { return world->Levels[level]; }
            Iterator& operator++() {
                if (++level == world->Levels.size()) {
                    ++world;
                    level = 0;
                    SkipEmptyWorlds();
                }
                return *this;
            }
            bool operator==(const Iterator& other) const { return world == other.world && level == other.level; }

        private:
            void SkipEmptyWorlds() {
                while (world != end && world->Levels.empty()) ++world;
            }
            W* world;
            W* end;
            std::size_t level = 0;
        };
        LevelRange(W* first, std::size_t count) : first(first), count(count) {}
        Iterator begin() const { return {first, first + count}; }
        Iterator end() const { return {first + count, first + count}; }

    private:
        W* first;
        std::size_t count;
    };
    LevelRange<World, Level> GetLevels() { return {Worlds.data(), Worlds.size()}; }
    LevelRange<const World, const Level> GetLevels() const { return {Worlds.data(), Worlds.size()}; }

    // At least one world, and every world has levels; a loaded save is used only when this holds.
    bool IsOK() const;
};
