#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Interpolate.h"
#include "game/ui/BackMenu.h"
#include "game/ui/ControlSchemeMenu.h"
#include "game/ui/ControllerMenu.h"
#include "game/ui/LevelSelectMenu.h"
#include "game/ui/MainMenuButtons.h"
#include "game/ui/MainMenuGUI.h"
#include "game/ui/MainMenuPyramid.h"
#include "game/ui/MainMenuSidebar.h"
#include "game/ui/OptionsButton.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/OptionsSetting.h"
#include "game/ui/WorldSelectMenu.h"

namespace registration {

// The main menu and its screens: world and level selection, options, control scheme, controller help and back.
void RegisterMenus(engine::TypeRegistry& r) {
    r.Enum<Interpolation>("Interpolation", INTERPOLATION_NAMES);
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
