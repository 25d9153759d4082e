#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// The start component of the game's first scene: sets the device up once, then after `waitFrames` frames hands
// over to the director, which loads the splash screen.
class InitializeGame : public engine::Behaviour {
public:
    // Setting keys that the input hub, the control-scheme menu and the sound switch also use.
    static constexpr const char* VIRTUAL_CONTROLLER_KEY = "VirtualController";
    static constexpr const char* AUDIO_KEY = "Audio";

    int waitFrames = 0;
    int frame = 0;

    // Escape or Space held.
    static bool SkipKeyPressed();
    // Escape or Space held, or the input hub's Pause or Back this frame.
    static bool SkipPressed();
    static bool SteamReady() { return true; }
    // Whether the device is a television; the desktop build has no such device.
    static bool IsAndroidTV();

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
