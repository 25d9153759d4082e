#pragma once

#include <string>
#include <vector>

#include "game/flow/director/Level.h"

// A world of levels with its lock and completion flags. Stored in the save (field order and types are fixed).
class World {
public:
    // How many levels beyond the completed run at the start of a normal world are open.
    static constexpr int OPEN_NEW_LEVELS = 1;

    int ID = -1;
    std::vector<Level> Levels;  // in play order
    std::string Name = "Default";
    bool Locked = true;
    bool Completed = false;
    bool Hard = false;            // keys must be collected before the door opens
    bool EndWithcredits = false;  // its last level leads to the final cutscene and the credits

    World() = default;
    World(int id, std::string name);
    World(int id, std::string name, bool hard);
    World(int id, std::string name, bool hard, bool endWithcredits);

    // Opens levels and derives Completed by the world's rule; a locked world is left as it is.
    void Update();
    // The first level with that index; null when there is none.
    Level* GetLevel(int levelID);
    const Level* GetLevel(int levelID) const;
    bool IsOK() const { return !Levels.empty(); }

private:
    void UpdateNormal();
    void UpdateHardTutorial();
    void UpdateHard();
};
