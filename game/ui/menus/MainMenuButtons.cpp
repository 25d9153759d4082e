/*
 * Fades a set of menu buttons in or out and forwards achievement and sound requests to their
 * managers. FadeIn and FadeOutChoice set targetAlpha and fading; Update moves currentAlpha there
 * frame by frame and, at the end, sets open and runs the stored targetAction once. FadeOutChoice
 * uses that action to switch the whole object off when its fade is over.
 */
#include "game/ui/menus/MainMenuButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/level/audio/AudioManager.h"

namespace {
void ClearSelection() {
    if (auto* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}
}  // namespace

void MainMenuButtons::Awake() {
    if (engine::Transform* horizon = GetGameObject()->GetTransform()->Find("SafeZone/Horizon")) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(horizon)) {
            engine::Vector2 size = rect->SizeDelta();
            size.y = 267.0f;
            rect->SetSizeDelta(size);
        }
    }
}

void MainMenuButtons::Start() {
    open = false;
    initialized = true;
}

void MainMenuButtons::Update() {
    if (!fading) return;
    // With a fadeTime of 0.5 and a frame of 0.1 s the step is 0.2, so a full fade takes five
    // frames. A fadeTime of zero or less finishes in one.
    const float step = fadeTime > 0.0f ? engine::Time::DeltaTime() / fadeTime : 1.0f;
    currentAlpha = engine::Mathf::MoveTowards(currentAlpha, targetAlpha, step);
    fading = currentAlpha != targetAlpha;
    if (fading) return;
    open = targetAlpha == 1.0f;
    if (targetAction) {
        ClearSelection();
        // The action leaves the member before it runs, so one that starts another fade can store
        // its own action without having it cleared afterwards.
        auto run = std::move(targetAction);
        targetAction = nullptr;
        run();
    }
}

// currentAlpha is kept, so a fade-out cut short rises from where it stands; dropping targetAction
// stops its Deactivate from still running.
void MainMenuButtons::FadeIn() {
    targetAction = nullptr;
    targetAlpha = 1.0f;
    fading = true;
    open = false;
}

void MainMenuButtons::SetAlpha(float alpha) {
    if (Enabled()) currentAlpha = alpha;
}

void MainMenuButtons::FadeOutChoice() {
    if (!IsAvailable()) return;
    targetAction = [this] { Deactivate(); };
    targetAlpha = 0.0f;
    fading = true;
}

void MainMenuButtons::Deactivate() {
    open = false;
    ClearSelection();
    GetGameObject()->SetActive(false);
}

void MainMenuButtons::AchievementsEvent() {
    if (!IsAvailable()) return;
    AchievementManager* achievements = AchievementManager::Instance();
    if (!achievements) return;
    if (achievements->IsConnected()) achievements->ShowAchievementsUI();
    else achievements->ConnectUser();
}

bool MainMenuButtons::GetSoundEvent() const { return AudioManager::active; }

void MainMenuButtons::SetSoundEvent(bool on) {
    // The comparison comes first because the call is a toggle: setting the value that already
    // holds must not flip it.
    if (IsAvailable() && on != AudioManager::active) AudioManager::ToggleSound();
}

void MainMenuButtons::ToggleSoundEvent() {
    if (!IsAvailable()) return;
    engine::Logger::Info("Toggling sound");
    AudioManager::ToggleSound();
}

void MainMenuButtons::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MainMenuButtons, Behaviour>("MainMenuButtons")
        .Field("fadeTime", &MainMenuButtons::fadeTime)
        .Property("SoundEvent", &MainMenuButtons::GetSoundEvent, &MainMenuButtons::SetSoundEvent)
        .Method("SetSoundEvent", &MainMenuButtons::SetSoundEvent)
        .Method("FadeIn", &MainMenuButtons::FadeIn)
        .Method("SetAlpha", &MainMenuButtons::SetAlpha)
        .Method("AchievementsEvent", &MainMenuButtons::AchievementsEvent)
        .Method("ToggleSoundEvent", &MainMenuButtons::ToggleSoundEvent);
}
