#pragma once

#include <cstdint>

// Every setting the game keeps in the preference store, with the value a reader uses while the key is absent.
// Booleans are int entries 0 and 1. Defaults that depend on the device (the language, the desktop window size and
// full-screen flag) and the key bindings' defaults belong to their readers.
struct SettingKeys {
    static constexpr const char* CONFIGURATION_VERSION = "PlayerPrefsConfigurationVersion";  // string, "1.0"
    static constexpr const char* VIRTUAL_CONTROLLER = "VirtualController";
    static constexpr bool VIRTUAL_CONTROLLER_DEFAULT = false;
    static constexpr const char* AUDIO = "Audio";
    static constexpr bool AUDIO_DEFAULT = true;
    static constexpr const char* SHOW_CONTROLLER_SCHEME_MENU = "ShowControllerSchemeMenu";
    static constexpr bool SHOW_CONTROLLER_SCHEME_MENU_DEFAULT = true;
    static constexpr const char* LANGUAGE = "Language";  // int: the interface language's column
    static constexpr const char* DEBUG = "Debug";
    static constexpr bool DEBUG_DEFAULT = false;
    static constexpr const char* UNLOCK_ALL_LEVELS = "UnlockAllLevels";
    static constexpr bool UNLOCK_ALL_LEVELS_DEFAULT = false;
    static constexpr const char* DIRECTION_INDICATOR = "DirectionIndicator";
    static constexpr bool DIRECTION_INDICATOR_DEFAULT = true;
    static constexpr const char* IMAGE_EFFECTS = "ImageEffects";  // int; effects on when 1
    static constexpr int32_t IMAGE_EFFECTS_DEFAULT = 1;
    static constexpr const char* ANTIALIASING = "Antialiasing";
    static constexpr int32_t ANTIALIASING_DEFAULT = 0;
    static constexpr const char* ANDROID_RESOLUTION = "AndroidResolution";
    static constexpr int32_t ANDROID_RESOLUTION_DEFAULT = 0;  // Low
    // Desktop graphics settings only.
    static constexpr const char* SCREEN_HEIGHT = "ScreenHeight";
    static constexpr const char* SCREEN_WIDTH = "ScreenWidth";
    static constexpr const char* FULL_SCREEN = "FullScreen";
    static constexpr const char* VSYNC = "VSync";
    static constexpr bool VSYNC_DEFAULT = true;
    // Key bindings (string entries).
    static constexpr const char* UP = "Up";
    static constexpr const char* DOWN = "Down";
    static constexpr const char* LEFT = "Left";
    static constexpr const char* RIGHT = "Right";
    static constexpr const char* ZOOM_OUT = "ZoomOut";
    static constexpr const char* ZOOM_IN = "ZoomIn";
    static constexpr const char* INTERACT = "Interact";
    static constexpr const char* FAST_FORWARD = "FastForward";
    static constexpr const char* PAUSE = "Pause";
};
