/*
 * Builds the three bars once in Start and afterwards moves shared buttons and spacers in and out
 * of one layout row. Start finds the bar and the row and prepares a MenuStructure for each bar;
 * the Open functions choose a target height and hand one structure to Open. Update polls the world
 * state to open the result bars, advances the slide, keeps a button selected for pad and keyboard
 * and reports the covered share of the screen to the level camera. The remaining methods are the
 * button actions, which act on the time, scene, sound and settings classes.
 */
#include "game/ui/hud/IngameMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "game/common/Extensions.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/SettingKeys.h"
#include "game/level/audio/AudioManager.h"
#include "game/level/camera/CameraScript.h"
#include "game/ui/input/ControllerHandler.h"

std::vector<IngameMenu::IngameMenuButton> IngameMenu::GetPauseMenu() {
    using B = IngameMenuButton;
    // Both lists hold four buttons: on Android TV the controls help takes the place of the
    // virtual-controller switch.
    if (GlobalVariables::isAndroidTV) return {B::Retry, B::MainMenu, B::ShowControls, B::Sound};
    return {B::Retry, B::MainMenu, B::Sound, B::VirtualController};
}

engine::Transform* IngameMenu::GetButton(IngameMenuButton button) const {
    switch (button) {
        case IngameMenuButton::MainMenu: return mainMenu.Get();
        case IngameMenuButton::Sound: return sound.Get();
        case IngameMenuButton::VirtualController: return virtualController.Get();
        case IngameMenuButton::Retry: return retry.Get();
        case IngameMenuButton::NextLevel: return nextLevel.Get();
        case IngameMenuButton::ShowControls: return showControls.Get();
    }
    // Reached only by a value outside the enumeration. A button not assigned in the scene also
    // yields null, so callers check the result.
    return nullptr;
}

engine::Transform* IngameMenu::GetSpace(int index) {
    // Grows the pool until the index exists: asking for index 2 of an empty pool makes copies 0, 1
    // and 2. The index must not be negative, and without a template the result is null.
    while (static_cast<int>(spaces.size()) <= index) {
        if (!space) return nullptr;
        engine::GameObject* copy = engine::Instantiate(space->GetGameObject());
        copy->GetTransform()->SetParent(nullptr, true);
        spaces.emplace_back(copy->GetTransform());
    }
    return spaces[static_cast<size_t>(index)].Get();
}

IngameMenu::MenuStructure IngameMenu::BuildMenu(const std::string& name, IngameMenuButton focused,
                                                const std::vector<IngameMenuButton>& kinds) {
    MenuStructure menu;
    menu.name = name;
    // Puts a spacer before each button and one after the last, so n buttons give 2n + 1 entries.
    // The retry bar becomes space 0, MainMenu, space 1, Retry, space 2. Entries may be null, and
    // mainButton stays null when the focused kind is not in the list.
    for (size_t i = 0; i < kinds.size(); ++i) {
        menu.transforms.emplace_back(GetSpace(static_cast<int>(i)));
        menu.transforms.emplace_back(GetButton(kinds[i]));
    }
    menu.transforms.emplace_back(GetSpace(static_cast<int>(kinds.size())));
    auto it = std::find(kinds.begin(), kinds.end(), focused);
    if (it != kinds.end()) menu.mainButton = GetButton(*it);
    return menu;
}

void IngameMenu::Start() {
    // Share of the slide covered per second: an animationTime of 0.5 gives 2. Zero or less gives a
    // speed so high that the slide is over in about one frame, without a division by zero.
    speed = animationTime > 0.0f ? 1.0f / animationTime : 1.0e6f;
    engine::Transform* own = GetGameObject()->GetTransform();
    if (engine::Transform* b = Extensions::FindChildByName(own, BAR_NAME)) {
        bar = b->GetGameObject();
        barTransform = b->GetGameObject()->GetComponent<engine::RectTransform>();
        barImage = b->GetGameObject()->GetComponent<engine::Image>();
    } else {
        engine::Logger::Warning("IngameMenu: no child \"Bar\"; the bars cannot be shown.");
    }
    targetBarHeight = 0.0f;
    // The row sits inside the bar so that it slides with it; a row beside the bar is accepted too.
    engine::Transform* row = bar ? Extensions::FindChildByName(bar->GetTransform(), LAYOUT_NAME) : nullptr;
    layout = row ? row : Extensions::FindChildByName(own, LAYOUT_NAME);

    buttonAudioSource = GetGameObject()->AddComponent<engine::AudioSource>();
    nextLevelAudioSource = GetGameObject()->AddComponent<engine::AudioSource>();
    for (engine::AudioSource* s : {buttonAudioSource.Get(), nextLevelAudioSource.Get()}) {
        s->playOnAwake = false;
        // The button sounds play while the menu pause holds the listener.
        s->ignoreListenerPause = true;
    }
    // Emptied before the menus are built, as BuildMenu refills the pool. The pause menu's four
    // buttons make five spacers; the retry menu reuses the first three and the next-level menu the
    // first two.
    spaces.clear();

    optionsMenu = BuildMenu("PauseMenu", IngameMenuButton::Retry, GetPauseMenu());
    retryMenu = BuildMenu("RetryMenu", IngameMenuButton::Retry, {IngameMenuButton::MainMenu, IngameMenuButton::Retry});
    nextLevelMenu = BuildMenu("NextLevel", IngameMenuButton::NextLevel, {IngameMenuButton::NextLevel});
    // Scene data may keep the buttons and the spacer inside the menu's canvas; until a bar opens they are held
    // outside every canvas, neither drawn nor hit.
    for (engine::Transform* t : {mainMenu.Get(), sound.Get(), virtualController.Get(), retry.Get(), nextLevel.Get(),
                                 showControls.Get(), space.Get()})
        if (t && t->Parent()) t->SetParent(nullptr, true);
    levelCamera = engine::FindObjectOfType<CameraScript>();
    // Set last: Open, CloseIngameMenu and SetSoundEnabled do nothing until the menus they rely on
    // are built.
    initialized = true;
}

void IngameMenu::SetMenuShown(bool value) {
    if (value) OpenMenu();
    else CloseIngameMenu();
}

void IngameMenu::Open(const MenuStructure& menu) {
    if (!initialized) return;
    // The bars share their objects, so the open one has to give them back first; otherwise its
    // leftover buttons would stay in the row beside the new ones.
    if (shown) CloseIngameMenu();
    if (barTransform) {
        engine::Vector2 p = barTransform->AnchoredPosition();
        // The slide starts at height 0; Update raises the bar from here to targetBarHeight.
        barTransform->SetAnchoredPosition(engine::Vector2(p.x, 0.0f));
    }
    // The row's objects waited outside every canvas, where no canvas scale applies (and the screen may have
    // changed size since); in the row they take the canvas's scale again, as in the scene data.
    if (layout)
        for (const auto& t : menu.transforms)
            if (t) {
                t->SetParent(layout.Get(), true);
                t->SetLocalScale(engine::Vector3::One());
            }
    currentMenuStructure = menu;
    if (bar) bar->SetActive(true);
    barT = 0.0f;
    isMoving = true;
    shown = true;
}

void IngameMenu::OpenMenu() {
    // Only the bar is withheld in the credits: PauseButton still sets the menu pause after this
    // call.
    if (SceneManager::IsCredits()) return;
    targetBarHeight = PAUSE_BAR_HEIGHT;
    Open(optionsMenu);
    resultBar = false;
}

void IngameMenu::OpenRetry() {
    targetBarHeight = RETRY_BAR_HEIGHT;
    Open(retryMenu);
    // Set after Open, since Open may run CloseIngameMenu, which clears the flag.
    resultBar = true;
}

void IngameMenu::OpenNextLevel() {
    targetBarHeight = NEXT_LEVEL_BAR_HEIGHT;
    nextLevelMenuOpenTime = engine::Time::Now();
    Open(nextLevelMenu);
    resultBar = true;
}

void IngameMenu::CloseIngameMenu() {
    if (!initialized) return;
    if (bar) bar->SetActive(false);
    // Takes child 0 each time because detaching shortens the child list; counting an index upwards
    // would skip every second child.
    if (layout)
        while (layout->ChildCount() > 0) layout->GetChild(0)->SetParent(nullptr, true);
    isMoving = false;
    shown = false;
    resultBar = false;
    currentMenuStructure = MenuStructure{};
    // Clears the selection so that no detached button stays selected.
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

float IngameMenu::ResultBarShare() const {
    // Uses the target height and not the sliding one, so the camera gets the final share from the
    // first frame. In a parent 1000 units high the retry bar gives 260 / 1000 = 0.26; a missing or
    // flat parent gives 0.
    if (!shown || !resultBar || !barTransform) return 0.0f;
    const engine::RectTransform* parent = barTransform->ParentRect();
    const float height = parent ? parent->GetRect().height : 0.0f;
    return height > 0.0f ? targetBarHeight / height : 0.0f;
}

void IngameMenu::KeepBoardClearOfBar() {
    // Told every frame, so a window resized under an open bar is framed anew.
    if (CameraScript* camera = levelCamera.Get()) camera->KeepClearBelow(ResultBarShare());
}

bool IngameMenu::OpenBarHolds(engine::GameObject* selected) const {
    // Compares the objects themselves: a selected child of a button does not count as held by the
    // bar.
    for (const auto& t : currentMenuStructure.transforms)
        if (t && t->GetGameObject() == selected) return true;
    return false;
}

void IngameMenu::Update() {
    const WorldState::State world = WorldState::CurrentState;
    const bool credits = SceneManager::IsCredits();
    // The world state is polled, so the shown flag is what keeps the bar from being reopened each
    // frame. An open pause bar holds back both result bars until it closes.
    if (!credits && !shown && (world == WorldState::State::Outro || world == WorldState::State::YouWin))
        OpenNextLevel();
    // Only hides the bar. It still counts as shown, so the state tests here do not open it again
    // and the camera keeps its framing during the fade.
    if (world == WorldState::State::FadeOut && bar) bar->SetActive(false);
    // No retry bar in the credits: there is no level to retry there, and the retry would still count.
    if (!credits && world == WorldState::State::GameOver && !shown) OpenRetry();

    if (shown) {
        const float now = engine::Time::Now();
        // PingPong runs from 0 to 1 and back in two seconds. At 3.0 s after the opening the blend
        // is 0.5 on the way to barFlashColor2, and at 4.0 s it is 0.5 again on the way back.
        if (!isMoving && now - nextLevelMenuOpenTime > FLASH_DELAY && barImage)
            barImage->SetColor(
                engine::Color::Lerp(barFlashColor1, barFlashColor2,
                                    engine::Mathf::PingPong(now - nextLevelMenuOpenTime - FLASH_DELAY, 1.0f)));
        const auto mode = ControllerHandler::ControlMode;
        engine::EventSystem* events = engine::EventSystem::Current();
        if (events &&
            (mode == ControllerHandler::ControlType::Controller || mode == ControllerHandler::ControlType::Keyboard)) {
            engine::GameObject* selected = events->CurrentSelectedGameObject();
            // Pad and keyboard need a selected button to act on. An empty selection, or one
            // outside the open bar, falls back to the bar's main button; in other control modes
            // the selection is left alone.
            if (!selected || !OpenBarHolds(selected)) {
                events->SetSelectedGameObject(nullptr);
                if (currentMenuStructure.mainButton)
                    events->SetSelectedGameObject(currentMenuStructure.mainButton->GetGameObject());
            }
        }
    }

    if (isMoving) {
        // With animationTime 0.5, a frame of 0.1 s adds 0.2, which puts the pause bar at 428 * 0.2
        // = 85.6 units. MoveTowards stops exactly at 1, so the bar cannot overshoot and the end
        // test below is met.
        barT = engine::Mathf::MoveTowards(barT, 1.0f, speed * engine::Time::UnscaledDeltaTime());
        if (barTransform) {
            engine::Vector2 p = barTransform->AnchoredPosition();
            barTransform->SetAnchoredPosition(engine::Vector2(p.x, targetBarHeight * barT));
        }
        if (barT >= 1.0f) isMoving = false;
    }
    // Comes after the opening code, so a result bar opened in this call reaches the camera in the
    // same frame.
    KeepBoardClearOfBar();
}

void IngameMenu::MainMenu() {
    // Lifted here because this way out of a paused level does not pass through PauseButton's
    // unpausing.
    TimeManager::SetMenuPause(false);
    SceneManager::Instance()->LoadMenu();
}

void IngameMenu::Retry() {
    TimeManager::SetMenuPause(false);
    SceneManager::Instance()->ReloadCurrentLevel();
    // The pause bar and the retry bar share this button, so a retry from either is counted.
    AchievementUnlocker::IncreaseRetryAmount();
}

void IngameMenu::NextLevel() {
    // Mutes the other active sources so that the next-level sound plays alone. The button source
    // is muted too, which is why PlayButtonSound sets its volume anew.
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s != nextLevelAudioSource.Get() && s->IsActiveAndEnabled()) s->volume = 0.0f;
    // On this state Update hides the bar.
    WorldState::SetState(WorldState::State::FadeOut);
    if (nextLevelAudioSource && nextLevelSound) {
        nextLevelAudioSource->spatialBlend = 0.0f;
        nextLevelAudioSource->volume = 1.0f;
        nextLevelAudioSource->PlayOneShot(nextLevelSound.Get(), 1.0f);
    }
}

void IngameMenu::PlayButtonSound() {
    if (buttonSounds.empty() || !buttonAudioSource) return;
    const int pick = engine::Random::Range(0, static_cast<int>(buttonSounds.size()));
    buttonAudioSource->spatialBlend = 0.0f;
    buttonAudioSource->volume = 1.0f;
    buttonAudioSource->PlayOneShot(buttonSounds[static_cast<size_t>(pick)].Get(), 1.0f);
}

bool IngameMenu::SoundEnabled() const { return AudioManager::active; }

void IngameMenu::SetSoundEnabled(bool value) {
    // ToggleSound only flips the state, so a request for the state already held must stop here or
    // it would do the opposite.
    if (!initialized || value == AudioManager::active) return;
    AudioManager::ToggleSound();
}

bool IngameMenu::VirtualControllerEnabled() const { return ControllerHandler::useVirtualJoystick; }

void IngameMenu::SetVirtualControllerEnabled(bool value) {
    // An unchanged value returns before the settings are written.
    if (value == ControllerHandler::useVirtualJoystick) return;
    ControllerHandler::useVirtualJoystick = value;
    // Stored at once, as the control-scheme menu stores it: the hub stores it too when the level resumes, but
    // leaving the paused level by Main Menu (or quitting) never resumes it.
    ::Configuration& settings = PersistenceManager::Configuration();
    settings.SetBool(SettingKeys::VIRTUAL_CONTROLLER, value);
    settings.Save();
}

void IngameMenu::RegisterType(engine::TypeRegistry& registry) {
    // Scene data reaches the methods by these strings. "SoundEnabled" and
    // "VirtualControllerEnabled" lead to the setters, not to the getters of the same name.
    registry.Register<IngameMenu, Behaviour>("IngameMenu")
        .Field("mainMenu", &IngameMenu::mainMenu)
        .Field("sound", &IngameMenu::sound)
        .Field("virtualController", &IngameMenu::virtualController)
        .Field("retry", &IngameMenu::retry)
        .Field("nextLevel", &IngameMenu::nextLevel)
        .Field("showControls", &IngameMenu::showControls)
        .Field("space", &IngameMenu::space)
        .Field("buttonSounds", &IngameMenu::buttonSounds)
        .Field("nextLevelSound", &IngameMenu::nextLevelSound)
        .Field("animationTime", &IngameMenu::animationTime)
        .Field("barFlashColor1", &IngameMenu::barFlashColor1)
        .Field("barFlashColor2", &IngameMenu::barFlashColor2)
        .Method("MainMenu", &IngameMenu::MainMenu)
        .Method("Retry", &IngameMenu::Retry)
        .Method("NextLevel", &IngameMenu::NextLevel)
        .Method("PlayButtonSound", &IngameMenu::PlayButtonSound)
        .Method("SoundEnabled", &IngameMenu::SetSoundEnabled)
        .Method("VirtualControllerEnabled", &IngameMenu::SetVirtualControllerEnabled);
}
