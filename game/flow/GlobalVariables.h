#pragma once

// Platform flags read by the interface and the input hub.
class GlobalVariables {
public:
    // Set once at start-up from the platform's UI mode.
    static bool isAndroidTV;
    static bool IsAppleTV() { return false; }
};
