#include "game/flow/achievements/AchievementsScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/events/EventSystem.h"
#include "game/flow/achievements/AchievementUtility.h"
#include "game/flow/achievements/LocalAchievements.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"

void AchievementsScreen::Show() {
    if (!instance || instance->IsDestroyRequested()) {
        engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(object);
        instance = object->AddComponent<AchievementsScreen>();
    }
    instance->Open();
}

void AchievementsScreen::Hide() {
    if (instance) instance->Close();
}

bool AchievementsScreen::IsShown() { return instance && instance->shown; }

bool AchievementsScreen::HoldsInput() {
    return instance && (instance->shown || instance->closedFrame == engine::Time::FrameCount());
}

void AchievementsScreen::Open() {
    if (shown) return;
    shown = true;
    holdWanted = true;
}

void AchievementsScreen::HoldEvents() {
    // Not from Open: a button's click opens the list while its event system is still handling that click, and
    // switching the system off then would take the pointer from under it.
    if (!holdWanted) return;
    holdWanted = false;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events && events->Enabled()) {
        heldEvents = events;
        events->SetEnabled(false);
    }
}

void AchievementsScreen::Close() {
    if (!shown) return;
    shown = false;
    holdWanted = false;
    closedFrame = engine::Time::FrameCount();
    if (engine::EventSystem* events = heldEvents.Get()) events->SetEnabled(true);
    heldEvents = nullptr;
}

void AchievementsScreen::Start() { HoldEvents(); }

void AchievementsScreen::LateUpdate() { HoldEvents(); }

void AchievementsScreen::OnDestroy() {
    // The screen lives for the run: it goes at shutdown, when the event system below goes too and must not be
    // switched on again.
    shown = false;
    holdWanted = false;
    heldEvents = nullptr;
}

void AchievementsScreen::Update() {
    if (shown && (engine::Input::GetKeyDown(engine::KeyCode::Escape) || ControllerHandler::Back)) Close();
}

void AchievementsScreen::OnGUI() {
    if (!shown) return;
    GUIScaleUtility::Update();
    // Drawn above the screens below it.
    engine::GUI::SetDepth(-100);
    const float width = GUIScaleUtility::WIDTH;
    const float height = GUIScaleUtility::HEIGHT;

    // A near-opaque night over the screen below, so the list reads on its own and the menu does not show through.
    engine::GUIStyle panel;
    panel.normal = {engine::Texture2D::WhiteTexture(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::GUI::SetColor(engine::Color(0.05f, 0.04f, 0.12f, 0.96f));
    engine::GUI::Box(engine::Rect(0.0f, 0.0f, width, height), "", panel);
    engine::GUI::SetColor(engine::Color::White());

    engine::GUIStyle title;
    title.fontSize = 64;
    title.alignment = engine::TextAnchor::MiddleCenter;
    engine::GUI::Label(GUIScaleUtility::GetRectFromCenterPercentage(50.0f, 7.0f, 80.0f, 8.0f),
                       LocalizationManager::GetStringResource("MenuAchievements"), title);

    engine::GUIStyle row;
    row.fontSize = 34;
    row.alignment = engine::TextAnchor::MiddleLeft;
    engine::GUIStyle value = row;
    value.alignment = engine::TextAnchor::MiddleRight;
    // Two columns of ten.
    for (int i = 0; i < AchievementUtility::COUNT; ++i) {
        const auto type = static_cast<AchievementType>(i);
        const float left = i < 10 ? 4.0f : 52.0f;
        const float top = 15.0f + static_cast<float>(i % 10) * 7.0f;
        const int32_t steps = LocalAchievements::Steps(type);
        const bool unlocked = steps >= LocalAchievements::TOTAL_STEPS;
        row.normal.textColor =
            unlocked ? engine::Color(1.0f, 0.85f, 0.35f, 1.0f) : engine::Color(0.7f, 0.7f, 0.8f, 1.0f);
        value.normal.textColor = row.normal.textColor;
        engine::GUI::Label(GUIScaleUtility::GetRectFromPercentage(left, top, 34.0f, 6.0f),
                           AchievementUtility::DisplayName(type), row);
        const std::string progress = unlocked ? "\u2605" : std::to_string(steps / 100) + " %";
        engine::GUI::Label(GUIScaleUtility::GetRectFromPercentage(left + 34.0f, top, 10.0f, 6.0f), progress, value);
    }

    // The menu's own button picture, its text brighter under the mouse and warm while pressed, as the menu's
    // buttons are tinted.
    engine::GUIStyle button;
    button.fontSize = 40;
    button.alignment = engine::TextAnchor::MiddleCenter;
    engine::Texture2D* picture = engine::Resources::Load<engine::Texture2D>(BUTTON_TEXTURE);
    button.normal = {picture, engine::Color(0.85f, 0.85f, 0.92f, 1.0f)};
    button.hover = {picture, engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    button.focused = button.hover;
    button.active = {picture, engine::Color(1.0f, 0.86f, 0.6f, 1.0f)};
    if (engine::GUI::Button(GUIScaleUtility::GetRectFromCenterPercentage(50.0f, 91.0f, 24.0f, 8.0f),
                            LocalizationManager::GetStringResource("MenuClose"), button))
        Close();
}
