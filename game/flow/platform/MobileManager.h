#pragma once

#include "engine/core/Event.h"
#include "engine/platform/Screen.h"

enum class DeviceOrientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// Device-form helpers for the touch controls.
class MobileManager {
public:
    static constexpr float TABLET_MAX_ASPECT = 1.4f;
    static constexpr float TABLET_MIN_PHYSICAL_HEIGHT = 4.0f;

    // Width over height below 1.4, or a physically tall screen.
    static bool IsTablet();
    // Inches: the native height over the screen's density.
    static float PhysicalScreenHeight();
    // Nothing fills it in, so it keeps its empty value.
    static engine::Resolution NativeResolution() { return nativeResolution; }

    // Nothing raises it yet; the touch controls listen to it.
    static engine::Event<DeviceOrientation> DeviceOrientationChanged;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

private:
    static engine::Resolution nativeResolution;
};
