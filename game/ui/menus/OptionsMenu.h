#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "game/ui/menus/Option.h"

namespace engine {
class TypeRegistry;
}

class ControllerMenu;
class MainMenuGUI;

// The main menu's settings screen. One row per setting is made from two templates when the scene starts; the rows
// only change what they show until OK applies them all (graphics, language, on-screen joystick), stores them and
// returns to the main menu. Back, Escape or the pad's Back return without applying anything.
class OptionsMenu : public engine::Behaviour {
public:
    enum class Setting : int {
        Antialiasing = 0,
        RestartAntialiasing = 1,
        ImageEffects = 2,
        Resolution = 3,
        MobileResolution = 4,
        FullScreen = 5,
        VerticalSync = 6,
        VirtualController = 7,
        ShowControls = 8,
        Language = 9,
        Help = 10,
    };
    static constexpr int SETTING_COUNT = 11;
    enum class ImageEffect : int { Vignette = 0, ColorCorrectionCurves = 1, Bloom = 2 };
    static const std::array<const char*, SETTING_COUNT> SETTING_LABELS;
    // The string-table ids of the shared value texts.
    static constexpr const char* OFF_ID = "MenuOff";
    static constexpr const char* ON_ID = "MenuOn";
    static constexpr const char* LOW_ID = "MenuLow";
    static constexpr const char* MEDIUM_ID = "MenuMedium";
    static constexpr const char* FULL_ID = "MenuFull";
    static constexpr const char* VIRTUAL_CONTROLLER_KEY = "VirtualController";

    // A text and an image of the menu whose alpha follows the menu's fade.
    struct Fadeable {
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::GameObject> gameObject;
        void SetAlpha(float alpha);
    };

    const std::vector<ImageEffect> IMAGE_EFFECTS{ImageEffect::Vignette, ImageEffect::Bloom,
                                                 ImageEffect::ColorCorrectionCurves};

    engine::Ref<MainMenuGUI> mainMenu;
    engine::Ref<ControllerMenu> controllerMenu;
    float fadeTime = 0.5f;
    engine::Ref<engine::GameObject> settingTemplate;
    engine::Ref<engine::GameObject> buttonTemplate;

    // Runtime state, public for tests.
    std::vector<Setting> settings;
    std::vector<engine::Ref<Option>> optionsSettings;
    engine::Ref<engine::GameObject> optionsFields;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::GameObject> languageObject;
    std::vector<Fadeable> fadeables;
    std::array<std::vector<std::string>, SETTING_COUNT> settingValues;
    float currentAlpha = 0.0f;
    float targetAlpha = 0.0f;
    bool isFading = false;
    std::function<void()> fadeAction;

    // The rows shown on this device, in order.
    static std::vector<Setting> SettingsForDevice();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FadeIn();
    void MainMenuSaveEvent();
    void MainMenuEvent();
    void ShowControlsEvent();
    void ShowHelpEvent();
    void SetAlpha(float alpha);

    // The row's choice from the current settings, and the application of a choice.
    static int LoadSetting(Setting setting);
    static void ApplySetting(Setting setting, int choice, int fullScreenChoice);
    void SaveSettings();

private:
    void BuildValues();
    void ApplyTexts();
    void LanguageChanged(int language);
    // Starts leaving; refused while a leave is already under way, so the first choice (OK or back) stands.
    bool Leave(std::function<void()> then);
    void Deactivate();
    engine::Routine HideAfterFirstDraw();

    bool leaving = false;
    int languageSubscription = 0;
    bool subscribed = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
