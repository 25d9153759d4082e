#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/ui/AddTouchButtonBackground.h"
#include "game/ui/AspectImageSelector.h"
#include "game/ui/AspectLayout.h"
#include "game/ui/CanvasGroupSplashScreen.h"
#include "game/ui/ClipCursorScript.h"
#include "game/ui/ControllerHandler.h"
#include "game/ui/ControllerHandlerInputModule.h"
#include "game/ui/ControllerSplashScreen.h"
#include "game/ui/CopyFontSize.h"
#include "game/ui/FontSizeFromRectSize.h"
#include "game/ui/ITouchControlNonAlloc.h"
#include "game/ui/MobileUIScaler.h"
#include "game/ui/MouseCursorScript.h"
#include "game/ui/MoveHandler.h"
#include "game/ui/PreferredSize.h"
#include "game/ui/PreferredSizeFromParent.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/RectTransformScale.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/TeamLogo.h"
#include "game/ui/TestSize.h"
#include "game/ui/TextColorSetter.h"
#include "game/ui/TitleDisplay.h"
#include "game/ui/TouchButtonControlNonAlloc.h"
#include "game/ui/TouchControlAnimator.h"
#include "game/ui/TouchControlScaler.h"
#include "game/ui/TouchInputModuleDisabler.h"
#include "game/ui/TouchStickControlNonAlloc.h"
#include "game/ui/TouchStickScaler.h"
#include "game/ui/UITargetPositioner.h"

namespace registration {

void RegisterInterface(engine::TypeRegistry& r) {
    ControllerHandler::RegisterType(r);
    ProgressBar::RegisterType(r);
    SplashScreen::RegisterType(r);
    CanvasGroupSplashScreen::RegisterType(r);
    TeamLogo::RegisterType(r);
    FontSizeFromRectSize::RegisterType(r);
}

// The menus' input module, the touch controls, the cursor and the layout tools.
void RegisterUiInput(engine::TypeRegistry& r) {
    ControllerHandlerInputModule::RegisterType(r);
    MoveHandler::RegisterType(r);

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
