/*
 * Keeps one rectangle that OnGUI draws as a button and Update tests against the mouse, recording
 * the push and the hover in two flags.
 */
#include "game/ui/hud/RotateButton.h"

#include "engine/gui/GUI.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerState.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace {
// Left 5, top 80, width 8, height 15 percent: the button ends at 13 across and 95 down.
engine::Rect Place() { return GUIScaleUtility::GetRectFromPercentage(5, 80, 8, 15); }
}  // namespace

void RotateButton::Start() {
    rotationRect = Place();
    buttonPushed = false;
}

void RotateButton::Update() { mouseOverButton = rotationRect.Contains(GUIScaleUtility::GetMousePosition()); }

void RotateButton::OnGUI() {
    GUIScaleUtility::Update();
    // Placed anew before the early return, so Update's hover test follows the screen even while no
    // button is drawn.
    if (GUIScaleUtility::ScreenChanged()) rotationRect = Place();
    const auto carried = PlayerState::CurrentInteractingState();
    if (carried != PlayerState::InteractingState::PickedUpApple &&
        carried != PlayerState::InteractingState::PickedUpFish)
        return;
    if (engine::GUI::Button(rotationRect, engine::GUIContent{"", rotationTexture.Get(), TOOLTIP})) buttonPushed = true;
}

void RotateButton::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RotateButton, Behaviour>("RotateButton").Field("rotationTexture", &RotateButton::rotationTexture);
}
