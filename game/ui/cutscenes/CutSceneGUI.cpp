/*
 * Shows two buttons, lets pointer or pad choose one, and reports the choice after a fade-out.
 * GetCutSceneDecision stores the callback and turns the overlay on; Update moves the pad selection
 * and OnGUI draws the buttons and detects a choice. Choose then locks the buttons and hands
 * Restart or Skip to the fader, and these end in Callback, which hides the overlay and passes on
 * the decision. The useable flag governs whether a choice counts, visible whether anything is
 * drawn, so the buttons can stay on screen during the fade-out.
 */
#include "game/ui/cutscenes/CutSceneGUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/level/effects/FullScreenColorFade.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace {
// The pressed look: the style's pressed state shown as its normal one.
engine::GUIStyle Pressed(const engine::GUIStyle& style) {
    engine::GUIStyle pressed = style;
    pressed.normal = style.active;
    pressed.hover = style.active;
    return pressed;
}
}  // namespace

const engine::GUIStyle& CutSceneGUI::ButtonStyle() const {
    const bool japan = LocalizationManager::Language() == LocalizationManager::JAPANESE;
    engine::Logger::Info(japan ? "Japan" : "Default");
    return japan ? japanButtonStyle : buttonStyle;
}

const engine::GUIStyle& CutSceneGUI::PressedStyle() const {
    const bool japan = LocalizationManager::Language() == LocalizationManager::JAPANESE;
    engine::Logger::Info(japan ? "Japan" : "Default");
    return japan ? japanPressedStyle : pressedStyle;
}

// Clears both flags, so a decision requested before Start has run would be hidden again. The
// pressed styles are copies made here and do not follow later changes to the button styles.
void CutSceneGUI::Start() {
    useable = false;
    visible = false;
    fader = GetGameObject()->GetComponent<FullScreenColorFade>();
    skipText = LocalizationManager::GetStringResource("LoadSkip");
    restartText = LocalizationManager::GetStringResource("LoadRestart");
    pressedStyle = Pressed(buttonStyle);
    japanPressedStyle = Pressed(japanButtonStyle);
    ComputeRects();
}

void CutSceneGUI::ComputeRects() {
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    internalSkipRect = GUIScaleUtility::GetRectFromCenterPercentage(wide ? skipRect16x10 : skipRect4x3);
    internalRestartRect = GUIScaleUtility::GetRectFromCenterPercentage(wide ? restartRect16x10 : restartRect4x3);
}

// A new request replaces a callback that is still waiting, without calling it.
void CutSceneGUI::GetCutSceneDecision(DecisionCallback callback) {
    cutSceneCallback = std::move(callback);
    if (fader) fader->FadeIn();
    useable = true;
    visible = true;
}

// One push of the stick makes one step: movingInMenu blocks further steps until the stick is back
// within the threshold, where exactly 0.4 still counts as rest. From no selection, a first
// positive push selects Restart and a second selects Skip; a negative push selects Restart.
void CutSceneGUI::Update() {
    const float stick = ControllerHandler::JoyVertical;
    if (std::fabs(stick) <= STICK_THRESHOLD) {
        movingInMenu = false;
        return;
    }
    if (movingInMenu) return;
    movingInMenu = true;
    if (stick < -STICK_THRESHOLD) activatedButton = ActivatedButton::Restart;
    else activatedButton = activatedButton == ActivatedButton::None ? ActivatedButton::Restart : ActivatedButton::Skip;
}

void CutSceneGUI::Choose(ActivatedButton which) {
    // One choice per decision: the buttons stop reacting until the overlay is asked for again.
    useable = false;
    auto then = which == ActivatedButton::Restart ? FullScreenColorFade::Callback(this, &CutSceneGUI::Restart)
                                                  : FullScreenColorFade::Callback(this, &CutSceneGUI::Skip);
    // Without a fader the decision is delivered at once, inside this call.
    if (fader) fader->FadeOut(then);
    else then();
}

bool CutSceneGUI::DrawButton(const engine::Rect& rect, const std::string& text, ActivatedButton which) {
    if (!visible) return false;
    const bool held = engine::Input::GetMouseButton(0) && rect.Contains(GUIScaleUtility::GetMousePosition());
    const bool pressedLook = held || activatedButton == which;
    const bool clicked = engine::GUI::Button(rect, text, pressedLook ? PressedStyle() : ButtonStyle());
    // The pad's submit applies to the button with the pressed look, so a selection is needed
    // before it can choose anything.
    return useable && (clicked || (pressedLook && ControllerHandler::Submit));
}

void CutSceneGUI::OnGUI() {
    GUIScaleUtility::Update();
    ComputeRects();
    // Both buttons are drawn before either choice is acted on. Without a fader, Choose hides the
    // overlay immediately, and the second button would drop out in the middle of the pass.
    const bool restart = DrawButton(internalRestartRect, restartText, ActivatedButton::Restart);
    const bool skip = DrawButton(internalSkipRect, skipText, ActivatedButton::Skip);
    if (restart) Choose(ActivatedButton::Restart);
    else if (skip) Choose(ActivatedButton::Skip);
    if (!ControllerHandler::ControllerEnabled()) {
        engine::GUI::FocusControl("");
        if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
    }
}

void CutSceneGUI::Callback(CutSceneDecision decision) {
    visible = false;
    if (!cutSceneCallback) return;
    // The stored callback is taken out and cleared before the call, so the receiver may ask for
    // another decision from inside it without the new callback being wiped afterwards.
    DecisionCallback callback = std::move(cutSceneCallback);
    cutSceneCallback = nullptr;
    callback(decision);
}

// Restart and Skip invoked by name go straight to Callback, without the fade that Choose runs
// first.
void CutSceneGUI::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CutSceneGUI, Behaviour>("CutSceneGUI")
        .Field("buttonStyle", &CutSceneGUI::buttonStyle)
        .Field("japanButtonStyle", &CutSceneGUI::japanButtonStyle)
        .Field("skipRect4x3", &CutSceneGUI::skipRect4x3)
        .Field("restartRect4x3", &CutSceneGUI::restartRect4x3)
        .Field("skipRect16x10", &CutSceneGUI::skipRect16x10)
        .Field("restartRect16x10", &CutSceneGUI::restartRect16x10)
        .Method("Restart", &CutSceneGUI::Restart)
        .Method("Skip", &CutSceneGUI::Skip);
}
