/*
 * Runs the main menu on due times: FadeIn and the choices start the animations and sounds and note
 * when the next step is due, and Update carries that step out. FadeIn opens the eye and sets the
 * times for the buttons and the models. Each choice handler hands a callback to BeginChoice, which
 * closes the eye and stores the callback, and the handler then tells the button panel to fade. A
 * due time of NEVER means that nothing is pending. Eye, models, sounds and sub-menus are checked
 * before use, so a scene that lacks one skips that step.
 */
#include "game/ui/menus/MainMenuGUI.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/flow/achievements/AchievementsScreen.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/level/scenery/EyeFollowCurser.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/menus/ControlSchemeMenu.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "game/ui/menus/OptionsMenu.h"
#include "game/ui/menus/WorldSelectMenu.h"

// The two sub-menus are looked up on this same object, so they have to be attached beside this
// component; without either of them Play opens nothing.
void MainMenuGUI::Awake() {
    worldSelection = GetGameObject()->GetComponent<WorldSelectMenu>();
    controlSchemeMenu = GetGameObject()->GetComponent<ControlSchemeMenu>();
    buttonsSource = GetGameObject()->AddComponent<engine::AudioSource>();
    buttonsSource->playOnAwake = false;
    showModels = true;
}

void MainMenuGUI::Start() {
    // Every screen of the menu reads the input hub; a run started in this scene has none yet.
    ControllerHandler::Instance();
    eyeSphereObject = engine::GameObject::Find("EyeSphere");
    eyeFollow = eyeSphereObject ? eyeSphereObject->GetComponentInChildren<EyeFollowCurser>(true) : nullptr;
    if (!eyeFollow) engine::Logger::Error("EyeFollowCurser was not found");
    mainMenuEyeObject = engine::GameObject::Find("mainmenu_eye");
    eyeAnimation = mainMenuEyeObject ? mainMenuEyeObject->GetComponent<engine::Animation>() : nullptr;
    models = engine::GameObject::Find("ModelContainer");
    // Both timers are disarmed before FadeIn arms the one for the buttons. The lookups above have
    // to come first, because FadeIn already uses the eye and the models.
    fadeInButtonsTime = NEVER;
    actionTime = NEVER;
    FadeIn();
}

// Switches the renderers and leaves the object itself active, so after a choice FadeIn can restart
// the animations a second before Update shows the models again.
void MainMenuGUI::SetModelsVisible(bool visible) {
    if (!models) return;
    for (engine::Renderer* r : models->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(visible);
}

namespace {

// Plays the eye's clip; an eye without that clip stays as it is.
void PlayEyeClip(engine::Animation* eye, const char* clip) {
    if (!eye) return;
    if (engine::AnimationState* close = eye->GetState("eyeClose")) close->speed = 1.0f;
    if (eye->GetState(clip)) eye->Play(clip);
}

}  // namespace

// A menu without its eye still works; the eye's state is only written when there is one.
void MainMenuGUI::SetEyeState(int state) {
    // The state travels as an int because the header only forward-declares EyeFollowCurser, and
    // its nested enum cannot be named there.
    if (eyeFollow) eyeFollow->currentState = static_cast<EyeFollowCurser::MainMenuStates>(state);
}

// Arms two timers that Update finishes. Called at time 20, it brings the buttons in the first
// Update at or after 21 and shows the models in the first one later than 21.
void MainMenuGUI::FadeIn() {
    const float now = engine::Time::Now();
    if (models) {
        for (engine::Animation* player : models->GetComponentsInChildren<engine::Animation>(true)) {
            player->Stop();
            player->Play();
        }
    }
    fadeInButtonsTime = now + 1.0f;
    SetEyeState(static_cast<int>(EyeFollowCurser::MainMenuStates::RecordAnimationOpen));
    PlayEyeClip(eyeAnimation.Get(), "eyeOpen");
    if (eyeAudioSource && openEyeSound) {
        // One source plays both the opening and the closing sound, so the clip is set before each
        // Play.
        eyeAudioSource->clip = openEyeSound;
        eyeAudioSource->Play();
    }
    // Read again on every return to the menu, so a value saved while a sub-menu was open counts
    // for the next Play. A missing key reads as true.
    showControllerSchemeMenu = PersistenceManager::Configuration().GetBool(SHOW_CONTROLLER_SCHEME_KEY, true);
    showModels = true;
    showModelsTime = now + 1.0f;
}

void MainMenuGUI::Update() {
    const float now = engine::Time::Now();
    engine::Cursor::SetVisible(ControllerHandler::ControlMode == ControllerHandler::ControlType::Mouse);
    // No finite time reaches NEVER, so putting it back below makes this step run once for each
    // FadeIn.
    if (now >= fadeInButtonsTime) {
        if (mainMenuButtons) {
            mainMenuButtons->SetAlpha(0.0f);
            mainMenuButtons->FadeIn();
            mainMenuButtons->GetGameObject()->SetActive(true);
        }
        fadeInButtonsTime = NEVER;
    }
    if (now >= actionTime) {
        // The callback is moved out and the timer cleared before the call; clearing them
        // afterwards would wipe a new action that the callback itself had scheduled.
        auto run = std::move(action);
        action = nullptr;
        actionTime = NEVER;
        if (run) run();
    }
    // The achievements list over the menu takes its own Escape (and closes on it).
    if (!AchievementsScreen::HoldsInput() && (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                                              (GlobalVariables::IsAppleTV() && ControllerHandler::Pause)))
        ExitEvent();
    // Clearing the flag makes this happen once for each FadeIn. If it stayed set, the next frame
    // would undo the hiding done by BeginChoice or HideModels.
    if (showModels && now > showModelsTime) {
        SetModelsVisible(true);
        showModels = false;
    }
}

void MainMenuGUI::ButtonSound() {
    if (!buttonsSource || audioClips.empty()) return;
    const int n = static_cast<int>(audioClips.size());
    // Never the clip listed just before the last one; the last one itself may come again.
    const int r = n > 1 ? engine::Random::Range(0, n - 1) : 0;
    // The remainder wraps the index to the front of the list: with four clips, lastClip 2 and r 2
    // give 4 % 4 = 0.
    lastClip = (lastClip + r) % n;
    if (audioClips[lastClip]) buttonsSource->PlayOneShot(audioClips[lastClip].Get());
}

// A refusal changes nothing, so a press during a fade leaves a pending action alone. A true result
// also proves that mainMenuButtons is set, which is why the handlers use it afterwards without a
// check.
bool MainMenuGUI::BeginChoice(std::function<void()> deferred) {
    if (!mainMenuButtons || !mainMenuButtons->IsAvailable()) return false;
    SetEyeState(static_cast<int>(EyeFollowCurser::MainMenuStates::RecordAnimationClose));
    PlayEyeClip(eyeAnimation.Get(), "eyeClose");
    if (eyeAudioSource && closeEyeSound) {
        eyeAudioSource->clip = closeEyeSound;
        eyeAudioSource->Play();
    }
    SetModelsVisible(false);
    action = std::move(deferred);
    // A choice made at time 12 runs in the first Update at or after 12.5, which leaves the eye
    // time to close.
    actionTime = engine::Time::Now() + MENU_DELAY;
    return true;
}

void MainMenuGUI::PlayEvent() {
    // Asked at the press: the question comes only on a first play steered by touch.
    const bool askScheme = showControllerSchemeMenu && !ControllerHandler::ControllerEnabled();
    if (!BeginChoice([this, askScheme] {
            // If the question is due but its menu is missing, world selection opens instead.
            // Capturing this is sound because the callback is stored in this object's own action.
            if (askScheme && controlSchemeMenu) {
                controlSchemeMenu->FadeIn();
            } else if (worldSelection) {
                worldSelection->Init();
                worldSelection->FadeIn();
            }
        }))
        return;
    mainMenuButtons->PlayEvent();
}

void MainMenuGUI::CreditsEvent() {
    // The director is captured at the press, so it has to outlive the delay; with none, the
    // callback does nothing.
    SceneManager* director = SceneManager::Instance();
    if (!BeginChoice([director] {
            if (director) director->LoadCredits();
        }))
        return;
    mainMenuButtons->CreditsEvent();
}

// Here the director is looked up when the callback runs, not at the press.
void MainMenuGUI::ChooseUserEvent() {
    if (!BeginChoice([] {
            if (SceneManager* director = SceneManager::Instance()) director->LoadChooseUserScreen();
        }))
        return;
    mainMenuButtons->ChooseUserEvent();
}

void MainMenuGUI::OptionsEvent() {
    if (!BeginChoice([this] {
            if (optionsMenu) optionsMenu->FadeIn();
        }))
        return;
    mainMenuButtons->OptionsEvent();
}

// Reached from the button and from Escape in Update; BeginChoice turns both down while the panel
// is unavailable.
void MainMenuGUI::ExitEvent() {
    if (!BeginChoice([] { engine::Application::Quit(); })) return;
    mainMenuButtons->ExitEvent();
}

// Registers the references that are set from outside. The eye, the models and the two sub-menus on
// this object are left out because Awake and Start look them up.
void MainMenuGUI::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MainMenuGUI, Script>("MainMenuGUI")
        .Field("mainMenuButtons", &MainMenuGUI::mainMenuButtons)
        .Field("optionsMenu", &MainMenuGUI::optionsMenu)
        .Field("openEyeSound", &MainMenuGUI::openEyeSound)
        .Field("closeEyeSound", &MainMenuGUI::closeEyeSound)
        .Field("eyeAudioSource", &MainMenuGUI::eyeAudioSource)
        .Field("audioClips", &MainMenuGUI::audioClips)
        .Method("FadeIn", &MainMenuGUI::FadeIn)
        .Method("ButtonSound", &MainMenuGUI::ButtonSound)
        .Method("PlayEvent", &MainMenuGUI::PlayEvent)
        .Method("CreditsEvent", &MainMenuGUI::CreditsEvent)
        .Method("ChooseUserEvent", &MainMenuGUI::ChooseUserEvent)
        .Method("OptionsEvent", &MainMenuGUI::OptionsEvent)
        .Method("ExitEvent", &MainMenuGUI::ExitEvent)
        .Method("ShowModels", &MainMenuGUI::ShowModels)
        .Method("HideModels", &MainMenuGUI::HideModels);
}
