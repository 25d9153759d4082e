/*
 * Passes the caller's type registry to the interface classes, each of which describes itself in
 * its own static RegisterType. The work is split between two functions, so a new interface class
 * needs its header included here and one call in one of them. Neither function keeps any state or
 * owns the registry. What a class exposes by name is decided in that class, while the two touch
 * control enums are described right here.
 */
#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/ui/input/ClipCursorScript.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/input/ControllerHandlerInputModule.h"
#include "game/ui/input/MouseCursorScript.h"
#include "game/ui/input/MoveHandler.h"
#include "game/ui/layout/AspectImageSelector.h"
#include "game/ui/layout/AspectLayout.h"
#include "game/ui/layout/CopyFontSize.h"
#include "game/ui/layout/FontSizeFromRectSize.h"
#include "game/ui/layout/MobileUIScaler.h"
#include "game/ui/layout/PreferredSize.h"
#include "game/ui/layout/PreferredSizeFromParent.h"
#include "game/ui/layout/RectTransformScale.h"
#include "game/ui/layout/TestSize.h"
#include "game/ui/layout/TextColorSetter.h"
#include "game/ui/layout/UITargetPositioner.h"
#include "game/ui/splash/CanvasGroupSplashScreen.h"
#include "game/ui/splash/ControllerSplashScreen.h"
#include "game/ui/splash/ProgressBar.h"
#include "game/ui/splash/SplashScreen.h"
#include "game/ui/splash/TeamLogo.h"
#include "game/ui/splash/TitleDisplay.h"
#include "game/ui/touch/AddTouchButtonBackground.h"
#include "game/ui/touch/ITouchControlNonAlloc.h"
#include "game/ui/touch/TouchButtonControlNonAlloc.h"
#include "game/ui/touch/TouchControlAnimator.h"
#include "game/ui/touch/TouchControlScaler.h"
#include "game/ui/touch/TouchInputModuleDisabler.h"
#include "game/ui/touch/TouchStickControlNonAlloc.h"
#include "game/ui/touch/TouchStickScaler.h"

namespace registration {

void RegisterInterface(engine::TypeRegistry& r) {
    ControllerHandler::RegisterType(r);
    ProgressBar::RegisterType(r);
    // TitleDisplay and ControllerSplashScreen, which share the splash folder with these types, are
    // registered in RegisterUiInput instead, so look there before adding a call here.
    SplashScreen::RegisterType(r);
    CanvasGroupSplashScreen::RegisterType(r);
    TeamLogo::RegisterType(r);
    // The one type of the layout folder in this function; the others, such as CopyFontSize and
    // PreferredSize, are in RegisterUiInput.
    FontSizeFromRectSize::RegisterType(r);
}

// The menus' input module, the touch controls, the cursor and the layout tools.
void RegisterUiInput(engine::TypeRegistry& r) {
    ControllerHandlerInputModule::RegisterType(r);
    MoveHandler::RegisterType(r);

    // An enum cannot have a static RegisterType of its own, so its name and its table of value
    // names are passed to the registry directly.
    r.Enum<TouchControlType>("TouchControlType", TOUCH_CONTROL_TYPE_NAMES);
    r.Enum<TouchControlAnimationType>("TouchControlAnimationType", TOUCH_CONTROL_ANIMATION_TYPE_NAMES);
    TouchButtonControlNonAlloc::RegisterType(r);
    TouchStickControlNonAlloc::RegisterType(r);
    TouchControlAnimation::RegisterType(r);
    TouchControlAnimator::RegisterType(r);
    TouchControlScaler::RegisterType(r);
    TouchStickScaler::RegisterType(r);
    AddTouchButtonBackground::RegisterType(r);
    TouchInputModuleDisabler::RegisterType(r);

    AspectLayout::RegisterType(r);
    AspectImageSelector::RegisterType(r);
    PreferredSize::RegisterType(r);
    PreferredSizeFromParent::RegisterType(r);
    CopyFontSize::RegisterType(r);
    TextColorSetter::RegisterType(r);
    UITargetPositioner::RegisterType(r);
    RectTransformScale::RegisterType(r);
    MobileUIScaler::RegisterType(r);
    TitleDisplay::RegisterType(r);
    ControllerSplashScreen::RegisterType(r);

    MouseCursorScript::RegisterType(r);
    ClipCursorScript::RegisterType(r);
    TestSize::RegisterType(r);
}

}  // namespace registration
