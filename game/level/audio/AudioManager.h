#pragma once

// The game's global sound switch (not the studio library's or the launcher's class of the same name).
class AudioManager {
public:
    // Sound on; true when the class is first used.
    static bool active;

    // Flips the switch: the master volume goes to 1 (on) or 0 (off) and the choice is stored as setting "Audio".
    static void ToggleSound();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
};
