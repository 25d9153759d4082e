/*
 * Registers the main menu's classes with the registry it is given, one call per class, and leaves
 * the choice of exposed fields and methods to each class. A new menu screen needs both its header
 * and a call here.
 */
#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Interpolate.h"
#include "game/ui/menus/BackMenu.h"
#include "game/ui/menus/ControlSchemeMenu.h"
#include "game/ui/menus/ControllerMenu.h"
#include "game/ui/menus/LevelSelectMenu.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/MainMenuPyramid.h"
#include "game/ui/menus/MainMenuSidebar.h"
#include "game/ui/menus/OptionsButton.h"
#include "game/ui/menus/OptionsMenu.h"
#include "game/ui/menus/OptionsSetting.h"
#include "game/ui/menus/WorldSelectMenu.h"

namespace registration {

// The main menu and its screens: world and level selection, options, control scheme, controller help and back.
void RegisterMenus(engine::TypeRegistry& r) {
    // Interpolate lives in game/common and its header also serves the canvas group splash screen,
    // so this call matters beyond the menus.
    Interpolate::RegisterType(r);
    BackMenu::RegisterType(r);
    MainMenuGUI::RegisterType(r);
    MainMenuButtons::RegisterType(r);
    MainMenuPyramid::RegisterType(r);
    MainMenuSidebar::RegisterType(r);
    WorldSelectMenu::RegisterType(r);
    LevelSelectMenu::RegisterType(r);
    OptionsSetting::RegisterType(r);
    OptionsButton::RegisterType(r);
    OptionsMenu::RegisterType(r);
    ControlSchemeMenu::RegisterType(r);
    ControllerMenu::RegisterType(r);
}

}  // namespace registration
