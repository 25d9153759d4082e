#pragma once

// Platform flags read by the interface and the input hub.
class GlobalVariables {
public:
    // Set once at start-up from the platform's UI mode.
    static bool isAndroidTV;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    static bool IsAppleTV() { return false; }
};
