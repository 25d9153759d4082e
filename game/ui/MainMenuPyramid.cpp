/*
 * Places the main menu's buttons once at start, passing the full list together with the ones to
 * show, and afterwards keeps something selected for players without a pointer.
 */
#include "game/ui/MainMenuPyramid.h"

#include "engine/ui/EventSystem.h"
#include "game/ui/ControllerHandler.h"

const std::vector<MainMenuButton>& MainMenuPyramid::Shown() {
    static const std::vector<MainMenuButton> shown{MainMenuButton::Credits, MainMenuButton::Exit};
    return shown;
}

void MainMenuPyramid::Start() {
    buttons = {credits, exit, userSelection, sound, options, achievements};
    MainMenuSidebar::PlaceButtons(buttons, Shown());
}

void MainMenuPyramid::LateUpdate() {
    const auto mode = ControllerHandler::ControlMode;
    if (mode != ControllerHandler::ControlType::Controller && mode != ControllerHandler::ControlType::Keyboard) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !play) return;
    engine::GameObject* selected = events->CurrentSelectedGameObject();
    // An active selection is kept; only a missing or hidden one falls back to the play button, so
    // navigation has a starting point.
    if (!selected || !selected->ActiveInHierarchy()) events->SetSelectedGameObject(play.Get());
}
