#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The persistent owner of the graphics settings: the image effects, the anti-aliasing amount and the render
// resolution step (Low, Medium or Full of the screen's resolution at start-up). Read from the settings store when
// it is set up, applied at once (60 frames per second, vertical sync every refresh; the resolution step is kept
// but does not resize the desktop window) and written
// back at the frame after SaveSettings. The screen effects and the options menu read and change its values.
class QualityManager : public Script {
public:
    enum class QualitySetting : int {
        ImageEffects = 0,
        Antialiasing = 1,
        ScreenHeight = 2,
        ScreenWidth = 3,
        FullScreen = 4,
        VSync = 5,
        TargetFrameRate = 6,
        AndroidResolution = 7,
    };
    enum class AntiAliasingAmount : int { None = 0, X2 = 1, X4 = 2, X8 = 3 };
    enum class AndroidResolutionAmount : int { Low = 0, Medium = 1, Full = 2 };
    enum class UsedSystem : int {
        Android = 0,
        PC = 1,
        iOS = 2,
        Vita = 3,
        FireTV = 4,
        WindowsStore = 5,
        XboxOne = 6,
        WiiU = 7,
        tvOS = 8,
        Other = 9,
    };

    static constexpr const char* OBJECT_NAME = "QualityManager";
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int VSYNC_COUNT = 1;
    static constexpr float MEDIUM_SCALE = 0.70710677f;
    static constexpr float LOW_SCALE = 0.5f;

    static QualityManager* Instance();
    static void EnsureExistence() { Instance(); }

    std::vector<std::string> supportedDevices;
    std::vector<std::string> supportedGraphicsDevices;
    engine::Resolution lowAndroidResolution;
    engine::Resolution mediumAndroidResolution;
    engine::Resolution fullAndroidResolution;
    UsedSystem usedSystem = UsedSystem::Android;
    bool readyToSave = false;

    bool Bloom = true;
    bool ColorCorrectionCurvesEnabled = true;
    bool HighQualityVignettingEnabled = true;
    bool LowQualityVignettingEnabled = true;
    AntiAliasingAmount AntiAliasing = AntiAliasingAmount::None;

    bool ImageEffectsEnabled() const { return HighQualityVignettingEnabled || ColorCorrectionCurvesEnabled || Bloom; }
    AndroidResolutionAmount AndroidResolution() const { return androidResolution; }
    // Stores the step (any value but Low and Medium is the full one); the desktop window keeps its size.
    void SetAndroidResolution(AndroidResolutionAmount amount);
    void ToogleAllFilters(bool enabled);
    // The settings are written at this manager's next frame.
    void SaveSettings() { readyToSave = true; }
    UsedSystem System() const { return usedSystem; }

    // The step's share of a resolution: each side scaled and rounded to the nearest whole pixel, halves to even.
    static engine::Resolution Scaled(const engine::Resolution& full, float scale);

    void Start() override;
    void Update() override;

private:
    void SetUp();
    void LoadSettings();
    void WriteSettings();

    AndroidResolutionAmount androidResolution = AndroidResolutionAmount::Low;
    bool setUp = false;
    static inline engine::Ref<QualityManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
