/*
 * Holds the graphics settings of the running game and moves them between the engine and the stored
 * configuration. One instance serves the game, found or created by Instance or claimed in Start,
 * and both routes lead to SetUp, which works once per object. SetUp records the display size,
 * derives the smaller steps and then loads the settings. Later changes are written back from
 * Update when a save has been requested.
 */
#include "game/flow/settings/QualityManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/platform/Application.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Log.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/SettingKeys.h"

namespace {

const char* StepName(QualityManager::AndroidResolutionAmount amount) {
    switch (amount) {
        case QualityManager::AndroidResolutionAmount::Low: return "Low";
        case QualityManager::AndroidResolutionAmount::Medium: return "Medium";
        case QualityManager::AndroidResolutionAmount::Full: return "Full";
    }
    return "Full";
}

}  // namespace

QualityManager* QualityManager::Instance() {
    // An object already marked for destruction counts as gone, so callers are not handed one about
    // to disappear.
    if (QualityManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    QualityManager* manager = engine::FindObjectOfType<QualityManager>();
    if (!manager) manager = engine::GameObject::Create(OBJECT_NAME)->AddComponent<QualityManager>();
    instance = manager;
    // Called here because Start may not have run yet on an object just found or created, and the
    // caller needs loaded settings at once.
    manager->SetUp();
    return manager;
}

void QualityManager::Start() {
    // Three cases: with no live instance this object takes the role; if Instance already chose it,
    // nothing is left to do; if another object holds the role, this one removes itself.
    if (!instance || instance->IsDestroyRequested()) {
        instance = this;
        SetUp();
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple Quality Managers in scene.");
        engine::Object::Destroy(this);
    }
}

engine::Resolution QualityManager::Scaled(const engine::Resolution& full, float scale) {
    engine::Resolution r;
    // Rounds to the nearest whole pixel; in the default rounding mode a half goes to the even
    // number, so 1081 at scale 0.5 gives 540.
    r.width = static_cast<int>(std::nearbyint(static_cast<float>(full.width) * scale));
    r.height = static_cast<int>(std::nearbyint(static_cast<float>(full.height) * scale));
    r.refreshRate = 0;
    return r;
}

void QualityManager::SetUp() {
    if (setUp) return;
    // Set before the work starts, so a second call, from Start after Instance, neither reloads the
    // settings nor measures the display again.
    setUp = true;
    engine::DontDestroyOnLoad(this);
    usedSystem = UsedSystem::Android;
    // The three sizes must be ready before LoadSettings, which picks one of them through
    // SetAndroidResolution.
    fullAndroidResolution = engine::Screen::CurrentResolution();
    mediumAndroidResolution = Scaled(fullAndroidResolution, MEDIUM_SCALE);
    lowAndroidResolution = Scaled(fullAndroidResolution, LOW_SCALE);
    LoadSettings();
}

void QualityManager::LoadSettings() {
    ::Configuration& settings = PersistenceManager::Configuration();
    // Just the value 1 turns the effects on, unlike GetBool, which takes any non-zero int.
    // WriteSettings stores this key as a bool, and the base SetBool turns that into 1 or 0, so the
    // two agree.
    ToogleAllFilters(settings.GetInt(SettingKeys::IMAGE_EFFECTS, SettingKeys::IMAGE_EFFECTS_DEFAULT) == 1);
    if (usedSystem == UsedSystem::iOS || usedSystem == UsedSystem::FireTV) {
        AntiAliasing = AntiAliasingAmount::None;
    } else {
        const int fallback = usedSystem == UsedSystem::Android ? SettingKeys::ANTIALIASING_DEFAULT : 1;
        // The stored int is cast without a range check, so a number outside the enumeration is
        // kept and later written back unchanged.
        AntiAliasing = static_cast<AntiAliasingAmount>(settings.GetInt(SettingKeys::ANTIALIASING, fallback));
    }
    if (usedSystem == UsedSystem::Android)
        SetAndroidResolution(static_cast<AndroidResolutionAmount>(
            settings.GetInt(SettingKeys::ANDROID_RESOLUTION, SettingKeys::ANDROID_RESOLUTION_DEFAULT)));
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    engine::Application::SetVSyncCount(VSYNC_COUNT);
    if (usedSystem == UsedSystem::PC) {
        // Replaces the frame rate set just above, so the order of the two calls matters.
        engine::Application::SetTargetFrameRate(-1);
        // The current screen values are the defaults, so missing keys keep the present size and
        // mode.
        engine::Screen::SetResolution(settings.GetInt(SettingKeys::SCREEN_WIDTH, engine::Screen::Width()),
                                      settings.GetInt(SettingKeys::SCREEN_HEIGHT, engine::Screen::Height()),
                                      settings.GetBool(SettingKeys::FULL_SCREEN, engine::Screen::FullScreen()));
    }
}

void QualityManager::SetAndroidResolution(AndroidResolutionAmount amount) {
    androidResolution = amount;
    // An unknown step falls through to the full size. It is still stored as given, and the trace
    // shows its number in place of a name.
    const engine::Resolution& r = amount == AndroidResolutionAmount::Medium ? mediumAndroidResolution
                                  : amount == AndroidResolutionAmount::Low  ? lowAndroidResolution
                                                                            : fullAndroidResolution;
    // On the phone the step is the size the game renders at, scaled up to the display. A desktop window is the
    // player's own size (or the desktop's, in full screen), and resizing it would only make the game small, so the
    // step is kept, traced and stored but leaves the window as it is.
    const bool known = amount == AndroidResolutionAmount::Low || amount == AndroidResolutionAmount::Medium ||
                       amount == AndroidResolutionAmount::Full;
    Log::Debug("Setting android resolution to " + std::to_string(r.height) + "," + std::to_string(r.width) + "(" +
               (known ? StepName(amount) : std::to_string(static_cast<int>(amount))) + ")");
}

void QualityManager::ToogleAllFilters(bool enabled) {
    // The three effects share one stored setting, so they are switched together.
    Bloom = enabled;
    ColorCorrectionCurvesEnabled = enabled;
    HighQualityVignettingEnabled = enabled;
}

void QualityManager::Update() {
    if (!readyToSave) return;
    // Several requests before one Update lead to a single write. The flag is cleared first, so a
    // request raised during the write is kept for the next frame.
    readyToSave = false;
    WriteSettings();
}

void QualityManager::WriteSettings() {
    ::Configuration& settings = PersistenceManager::Configuration();
    settings.SetBool(SettingKeys::IMAGE_EFFECTS, ImageEffectsEnabled());
    settings.SetInt(SettingKeys::ANTIALIASING, static_cast<int>(AntiAliasing));
    if (usedSystem == UsedSystem::Android)
        settings.SetInt(SettingKeys::ANDROID_RESOLUTION, static_cast<int>(androidResolution));
    if (usedSystem == UsedSystem::PC) {
        settings.SetInt(SettingKeys::SCREEN_HEIGHT, engine::Screen::Height());
        settings.SetInt(SettingKeys::SCREEN_WIDTH, engine::Screen::Width());
        settings.SetBool(SettingKeys::FULL_SCREEN, engine::Screen::FullScreen());
        settings.SetBool(SettingKeys::VSYNC, engine::Application::VSyncCount() == 1);
    }
    // One save after the last setter covers the whole group; in the preference store the setters
    // change memory alone.
    settings.Save();
}

void QualityManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QualityManager, Script>("QualityManager");
}
