#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class ControlSchemeMenu;
class EyeFollowCurser;
class MainMenuButtons;
class OptionsMenu;
class WorldSelectMenu;

// The main menu's index into the secondary button groups.
enum class MainMenuButton : int { Credits = 0, Exit = 1, UserSelection = 2, Sound = 3, Options = 4, Achievements = 5 };

// Runs the main-menu scene: opens the eye and brings in the button panel; on a choice closes the eye, fades the
// panel out and, half a second later, opens the chosen screen (world selection or, on a first play without a pad,
// the control-scheme question; options; credits; user selection) or quits. Every sub-menu comes back through
// FadeIn and plays its clicks through ButtonSound.
class MainMenuGUI : public Script {
public:
    static constexpr const char* SHOW_CONTROLLER_SCHEME_KEY = "ShowControllerSchemeMenu";
    static constexpr float MENU_DELAY = 0.5f;
    static constexpr float NEVER = std::numeric_limits<float>::infinity();

    engine::Ref<MainMenuButtons> mainMenuButtons;
    engine::Ref<OptionsMenu> optionsMenu;
    engine::Ref<engine::AudioClip> openEyeSound;
    engine::Ref<engine::AudioClip> closeEyeSound;
    engine::Ref<engine::AudioSource> eyeAudioSource;
    std::vector<engine::Ref<engine::AudioClip>> audioClips;

    // Runtime state, public for tests.
    engine::Ref<engine::AudioSource> buttonsSource;
    engine::Ref<engine::GameObject> eyeSphereObject;
    engine::Ref<EyeFollowCurser> eyeFollow;
    engine::Ref<engine::GameObject> mainMenuEyeObject;
    engine::Ref<engine::Animation> eyeAnimation;
    engine::Ref<engine::GameObject> models;
    bool showControllerSchemeMenu = true;
    float fadeInButtonsTime = NEVER;
    float actionTime = NEVER;
    std::function<void()> action;
    int lastClip = 0;
    bool showModels = false;
    float showModelsTime = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void FadeIn();
    void ButtonSound();
    void PlayEvent();
    void CreditsEvent();
    void ChooseUserEvent();
    void OptionsEvent();
    void ExitEvent();
    void ShowModels() { SetModelsVisible(true); }
    void HideModels() { SetModelsVisible(false); }

private:
    // The common start of every choice; false when the panel is not available.
    bool BeginChoice(std::function<void()> deferred);
    void SetModelsVisible(bool visible);
    void SetEyeState(int state);

    engine::Ref<WorldSelectMenu> worldSelection;
    engine::Ref<ControlSchemeMenu> controlSchemeMenu;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
