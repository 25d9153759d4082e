/*
 * Judges the device's form from the engine's current screen size and density and from a separately
 * stored native height.
 */
#include "game/flow/platform/MobileManager.h"

engine::Event<DeviceOrientation> MobileManager::DeviceOrientationChanged;
engine::Resolution MobileManager::nativeResolution;

bool MobileManager::IsTablet() {
    // Cast before dividing: 1024 by 768 gives 1.33, below 1.4, while integer division would give
    // 1.
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    return aspect < TABLET_MAX_ASPECT || PhysicalScreenHeight() > TABLET_MIN_PHYSICAL_HEIGHT;
}

float MobileManager::PhysicalScreenHeight() {
    return static_cast<float>(nativeResolution.height) / engine::Screen::Dpi();
}

void MobileManager::ResetStatics() {
    DeviceOrientationChanged.Clear();
    nativeResolution = {};
}
