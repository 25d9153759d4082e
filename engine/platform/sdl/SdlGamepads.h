#pragma once

#include <map>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The pads that SDL's game-controller mapping knows, hot-plugged: each is opened when it arrives (SDL also
// announces the pads present at start-up this way) and fed to the game-pad library under its joystick instance
// id; buttons and axes follow, and its removal disconnects it there, which lets its held buttons go. The state a
// pad shows when it arrives (a button already held, a stick already pushed) counts from its first frame. A device
// without a mapping is named once in the log and otherwise ignored (SDL_GAMECONTROLLERCONFIG can add mappings).
class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    // Closes every pad (they are disconnected in the library).
    ~SdlGamepads();

    // False when the event is not about pads.
    bool Handle(const SDL_Event& event);

    int OpenCount() const { return static_cast<int>(open_.size()); }

private:
    void Add(int deviceIndex);
    void Remove(int instanceId);

    std::map<int, _SDL_GameController*> open_;  // by joystick instance id
    std::set<std::string> unmappedLogged_;
};

}  // namespace engine
