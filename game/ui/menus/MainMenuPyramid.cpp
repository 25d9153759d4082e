/*
 * Sets up the central button group once in Start, through the placing routine it shares with the
 * sidebar, and then guards the pad and keyboard selection every frame.
 */
#include "game/ui/menus/MainMenuPyramid.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "game/ui/input/ControllerHandler.h"

const std::vector<MainMenuButton>& MainMenuPyramid::Shown() {
    static const std::vector<MainMenuButton> shown{MainMenuButton::Credits, MainMenuButton::Exit};
    return shown;
}

void MainMenuPyramid::Start() {
    // The order must follow the values of MainMenuButton, since PlaceButtons uses them as indices.
    // Play stays out of the array, so it is never hidden there.
    buttons = {credits, exit, userSelection, sound, options, achievements};
    MainMenuSidebar::PlaceButtons(buttons, Shown());
}

void MainMenuPyramid::LateUpdate() {
    const auto mode = ControllerHandler::ControlMode;
    if (mode != ControllerHandler::ControlType::Controller && mode != ControllerHandler::ControlType::Keyboard) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !play) return;
    // A selected button whose parent was switched off counts as lost too, hence the check on the
    // whole hierarchy.
    engine::GameObject* selected = events->CurrentSelectedGameObject();
    if (!selected || !selected->ActiveInHierarchy()) events->SetSelectedGameObject(play.Get());
}

void MainMenuPyramid::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MainMenuPyramid, Behaviour>("MainMenuPyramid")
        .Field("play", &MainMenuPyramid::play)
        .Field("credits", &MainMenuPyramid::credits)
        .Field("exit", &MainMenuPyramid::exit)
        .Field("userSelection", &MainMenuPyramid::userSelection)
        .Field("sound", &MainMenuPyramid::sound)
        .Field("options", &MainMenuPyramid::options)
        .Field("achievements", &MainMenuPyramid::achievements);
}
