#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One level of a world: its progress state and the scene that plays it. Stored in the save, so the fields, their
// order and their types are part of the save format.
class Level {
public:
    enum class LevelState : int32_t { Locked = 0, Open = 1, Complete = 2 };

    LevelState State = LevelState::Locked;
    int ID = -1;                          // index within the world, 0 to 14
    int WorldID = -1;                     // id of the world that holds it
    std::string Name = "Default";         // the level's scene name
    std::optional<std::string> Cutscene;  // scene played before the level; none for most levels
    bool ShowLoadingScreen = false;       // kept in the save, never read

    Level() = default;
    Level(int worldID, int levelID, std::string name);
    Level(int worldID, int levelID, std::string name, std::optional<std::string> cutscene);
    Level(int worldID, int levelID, std::string name, std::optional<std::string> cutscene, bool showLoadingScreen);

    bool IsLocked() const { return State == LevelState::Locked; }
    bool IsOpen() const { return State == LevelState::Open; }
    bool IsComplete() const { return State == LevelState::Complete; }

    bool IsLevel(int worldID, int levelID) const { return WorldID == worldID && ID == levelID; }

    // Levels are the same level when they sit at the same place (world and index), whatever their state.
    bool Equals(const Level& other) const { return IsLevel(other.WorldID, other.ID); }
    // Null-aware form: a missing level equals only a missing level.
    static bool Equals(const Level* a, const Level* b);
    int GetHashCode() const { return ID ^ WorldID; }
    // "W{world:00}L{level:00}", e.g. W01L03.
    std::string ToString() const;

    friend bool operator==(const Level& a, const Level& b) { return a.Equals(b); }
};
