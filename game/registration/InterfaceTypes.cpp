#include "game/registration/Registrations.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/registry/TypeRegistry.h"
#include "game/characters/PlayerInteraction.h"
#include "game/characters/PlayerRaycastMovement.h"
#include "game/common/Script.h"
#include "game/flow/LoadNextLevel.h"
#include "game/flow/TextLocalizer.h"
#include "game/flow/Tutorial.h"
#include "game/flow/TutorialLiftStateChanger.h"
#include "game/flow/TutorialManager.h"
#include "game/level/TrainWhale.h"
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
#include "game/ui/HUDController.h"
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

using engine::Behaviour;

void RegisterInterface(engine::TypeRegistry& r) {
    r.Enum<FontSizeFromRectSize::FontSizeMode>("FontSizeFromRectSize.FontSizeMode",
                                               {{"FromHeight", 0}, {"FromWidth", 1}});
    r.Register<ControllerHandler, Behaviour>("ControllerHandler")
        .Field("movementAccelerationSpeed", &ControllerHandler::movementAccelerationSpeed)
        .Field("movementRotationSpeed", &ControllerHandler::movementRotationSpeed)
        .Field("virtualJoystick", &ControllerHandler::virtualJoystick)
        .Field("touchManager", &ControllerHandler::touchManager);
    r.Register<ProgressBar, Behaviour>("ProgressBar")
        .Field("speed", &ProgressBar::speed)
        .Field("loadFrame", &ProgressBar::loadFrame)
        .Field("loadBar", &ProgressBar::loadBar)
        .Field("progressbar4x3", &ProgressBar::progressbar4x3)
        .Field("progressbar16x10", &ProgressBar::progressbar16x10);
    r.Register<SplashScreen, Behaviour>("SplashScreen")
        .Field("videoPlayer", &SplashScreen::videoPlayer)
        .Method("PlayVideo", &SplashScreen::PlayVideo)
        .Method("OnSplashComplete", &SplashScreen::OnSplashComplete);
    CanvasGroupSplashScreen::RegisterType(r);
    TeamLogo::RegisterType(r);
    r.Register<FontSizeFromRectSize, Behaviour>("FontSizeFromRectSize")
        .Field("fontSizeMode", &FontSizeFromRectSize::fontSizeMode)
        .Field("allowedTexts", &FontSizeFromRectSize::allowedTexts)
        .Method("PerformUpdate", &FontSizeFromRectSize::PerformUpdate);
}

// The menus' input module, the touch controls, the cursor and the layout tools.
void RegisterUiInput(engine::TypeRegistry& r) {
    r.Enum<ControllerHandlerInputModule::InputMode>("ControllerHandlerInputModule.InputMode",
                                                    {{"Mouse", 0}, {"Buttons", 1}});
    r.Register<ControllerHandlerInputModule, engine::PointerInputModule>("ControllerHandlerInputModule");
    r.Register<MoveHandler, Behaviour>("MoveHandler").Field("onMove", &MoveHandler::onMove);

    r.Enum<TouchControlType>("TouchControlType", {{"TouchStick", 0}, {"Dodge", 1}, {"Attack", 2}, {"Interact", 3},
                                                  {"Inventory", 4}, {"UseInventoryItem", 5}, {"Pause", 6},
                                                  {"PhotoBooth", 7}});
    r.Enum<TouchControlAnimationType>("TouchControlAnimationType",
                                      {{"Tutorial", 0}, {"InteractionAvailableFlash", 1}, {"ButtonPressed", 2}});
    r.Register<TouchButtonControlNonAlloc, engine::TouchButtonControl>("TouchButtonControlNonAlloc")
        .Field("buttonType", &TouchButtonControlNonAlloc::type)  // `type` names the component in data
        .Field("tabletOffset", &TouchButtonControlNonAlloc::tabletOffset)
        .Field("tabletSize", &TouchButtonControlNonAlloc::tabletSize)
        .Method("OnMirrorControls", &TouchButtonControlNonAlloc::OnMirrorControls)
        .Method("SwapToTablet", &TouchButtonControlNonAlloc::SwapToTablet)
        .Method("SetDirty", &TouchButtonControlNonAlloc::SetDirty);
    r.Register<TouchStickControlNonAlloc, engine::TouchStickControl>("TouchStickControlNonAlloc")
        .Field("tabletOffset", &TouchStickControlNonAlloc::tabletOffset)
        .Field("tabletKnobSize", &TouchStickControlNonAlloc::tabletKnobSize)
        .Field("tabletRingSize", &TouchStickControlNonAlloc::tabletRingSize)
        .Field("tabletKnobRange", &TouchStickControlNonAlloc::tabletKnobRange)
        .Method("OnMirrorControls", &TouchStickControlNonAlloc::OnMirrorControls)
        .Method("SwapTablet", &TouchStickControlNonAlloc::SwapTablet)
        .Method("setDirty", &TouchStickControlNonAlloc::setDirty)
        .Method("OnPostLoad", &TouchStickControlNonAlloc::OnPostLoad);
    r.Register<TouchControlAnimation>("TouchControlAnimation")
        .Field("Type", &TouchControlAnimation::Type)
        .Field("Priority", &TouchControlAnimation::Priority)
        .Field("Duration", &TouchControlAnimation::Duration)
        .Field("sizeCurve", &TouchControlAnimation::sizeCurve);
    r.Register<TouchControlAnimator, Behaviour>("TouchControlAnimator")
        .Field("animationList", &TouchControlAnimator::animationList)
        .Method("Stop", &TouchControlAnimator::Stop);
    r.Register<TouchControlScaler, Behaviour>("TouchControlScaler")
        .Field("ReferenceDPI", &TouchControlScaler::ReferenceDPI)
        .Field("FallbackDPI", &TouchControlScaler::FallbackDPI)
        .Field("maxPhysicalScaling", &TouchControlScaler::maxPhysicalScaling);
    r.Register<TouchStickScaler, TouchControlScaler>("TouchStickScaler");
    r.Register<AddTouchButtonBackground, Behaviour>("AddTouchButtonBackground")
        .Field("backgroundSprite", &AddTouchButtonBackground::backgroundSprite);
    r.Register<TouchInputModuleDisabler, Behaviour>("TouchInputModuleDisabler");

    r.Enum<AspectLayout::AspectMode>("AspectLayout.AspectMode",
                                     {{"None", 0}, {"WidthControlsHeight", 1}, {"HeightControlsWidth", 2}});
    r.Enum<AspectLayout::LayoutProperty>("AspectLayout.LayoutProperty",
                                         {{"Minimum", 0}, {"Preferred", 1}, {"Flexible", 2}});
    r.Register<AspectLayout, engine::UIBehaviour>("AspectLayout")
        .Field("m_layoutProperty", &AspectLayout::m_layoutProperty)
        .Field("m_aspectMode", &AspectLayout::m_aspectMode)
        .Field("m_aspectRatio", &AspectLayout::m_aspectRatio)
        .Field("m_DrivenValue", &AspectLayout::m_DrivenValue)
        .Method("SetDirty", &AspectLayout::SetDirty)
        .Method("UpdateLayout", &AspectLayout::UpdateLayout);
    r.Register<AspectImageSelector, Behaviour>("AspectImageSelector")
        .Field("image", &AspectImageSelector::image)
        .Field("transform", &AspectImageSelector::transform)
        .Field("sprites", &AspectImageSelector::sprites);
    r.Enum<PreferredSize::PreferredSizeMode>("PreferredSize.PreferredSizeMode",
                                             {{"WidthFromHeight", 0}, {"HeightFromWidth", 1}});
    r.Register<PreferredSize, Behaviour>("PreferredSize")
        .Field("mode", &PreferredSize::mode)
        .Field("factor", &PreferredSize::factor)
        .Method("UpdatePreferredSize", &PreferredSize::UpdatePreferredSize);
    r.Enum<PreferredSizeFromParent::Axis>("PreferredSizeFromParent.Axis", {{"Width", 0}, {"Height", 1}});
    r.Register<PreferredSizeFromParent, Behaviour>("PreferredSizeFromParent")
        .Field("parentScale", &PreferredSizeFromParent::parentScale)
        .Field("scale", &PreferredSizeFromParent::scale)
        .Field("axis", &PreferredSizeFromParent::axis)
        .Field("neighbors", &PreferredSizeFromParent::neighbors)
        .Method("UpdatePreferredSize", &PreferredSizeFromParent::UpdatePreferredSize);
    r.Register<CopyFontSize, Behaviour>("CopyFontSize").Field("source", &CopyFontSize::source);
    r.Register<TextColorSetter, Behaviour>("TextColorSetter")
        .Field("colors", &TextColorSetter::colors)
        .Method("SetColor", &TextColorSetter::SetColor)
        .Method("ColorChanged", &TextColorSetter::ColorChanged);
    r.Register<UITargetPositioner, Behaviour>("UITargetPositioner")
        .Field("target", &UITargetPositioner::target)
        .Field("pivotOffset", &UITargetPositioner::pivotOffset)
        .Field("targetPivotOffset", &UITargetPositioner::targetPivotOffset);
    r.Register<RectTransformScale, Behaviour>("RectTransformScale")
        .Field("scaleA", &RectTransformScale::scaleA)
        .Field("scaleB", &RectTransformScale::scaleB)
        .Method("SetScaleA", &RectTransformScale::SetScaleA)
        .Method("SetScaleB", &RectTransformScale::SetScaleB);
    r.Register<MobileUIScaler, Behaviour>("MobileUIScaler")
        .Field("tabletAnchoredPosition", &MobileUIScaler::tabletAnchoredPosition)
        .Field("tabletSize", &MobileUIScaler::tabletSize)
        .Field("tabletScale", &MobileUIScaler::tabletScale)
        .Method("UseTabletTransform", &MobileUIScaler::UseTabletTransform);
    r.Register<TitleDisplay, Behaviour>("TitleDisplay")
        .Field("showTitle", &TitleDisplay::showTitle)
        .Field("title", &TitleDisplay::title)
        .Field("titleRect", &TitleDisplay::titleRect)
        .Field("style", &TitleDisplay::style);
    r.Register<ControllerSplashScreen, Behaviour>("ControllerSplashScreen");

    r.Register<MouseCursorScript, Script>("MouseCursorScript")
        .Field("disableArrow", &MouseCursorScript::disableArrow)
        .Field("mask", &MouseCursorScript::mask)
        .Field("cursorTemplate", &MouseCursorScript::cursorTemplate)
        .Field("handTemplate", &MouseCursorScript::handTemplate)
        .Field("placeTemplate", &MouseCursorScript::placeTemplate)
        .Field("safeTemplate", &MouseCursorScript::safeTemplate)
        .Field("cursor", &MouseCursorScript::cursor)
        .Field("hand", &MouseCursorScript::hand)
        .Field("safe", &MouseCursorScript::safe)
        .Field("place", &MouseCursorScript::place)
        .Method("SetCursorDisabledByMenu", &MouseCursorScript::SetCursorDisabledByMenu)
        .Method("SetCursorDisabledByOnScreenButtons", &MouseCursorScript::SetCursorDisabledByOnScreenButtons)
        .Method("SetCursorDisabledByWin", &MouseCursorScript::SetCursorDisabledByWin);
    r.Register<ClipCursorScript, Behaviour>("ClipCursorScript");
    r.Register<TestSize, Script>("TestSize");
}

}  // namespace registration
