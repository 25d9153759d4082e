#include "engine/ui/EventSystemTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/AxisSelectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TouchInputModule.h"

namespace engine {

void RegisterEventSystemTypes(TypeRegistry& r) {
    r.Register<BaseEventData>("BaseEventData");
    r.Enum<MoveDirection>("MoveDirection", {{"Left", 0}, {"Up", 1}, {"Right", 2}, {"Down", 3}, {"None", 4}});
    r.Enum<EventTriggerType>("EventTriggerType",
                             {{"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2}, {"PointerUp", 3},
                              {"PointerClick", 4}, {"Drag", 5}, {"Drop", 6}, {"Scroll", 7}, {"UpdateSelected", 8},
                              {"Select", 9}, {"Deselect", 10}, {"Move", 11}, {"InitializePotentialDrag", 12},
                              {"BeginDrag", 13}, {"EndDrag", 14}, {"Submit", 15}, {"Cancel", 16}});

    r.Register<EventSystem, Behaviour>("EventSystem")
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    r.Register<BaseInputModule, Behaviour>("BaseInputModule");
    r.Register<PointerInputModule, BaseInputModule>("PointerInputModule");
    r.Register<StandaloneInputModule, PointerInputModule>("StandaloneInputModule")
        .Field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
        .Field("verticalAxis", &StandaloneInputModule::verticalAxis)
        .Field("submitButton", &StandaloneInputModule::submitButton)
        .Field("cancelButton", &StandaloneInputModule::cancelButton)
        .Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
        .Field("repeatDelay", &StandaloneInputModule::repeatDelay);
    r.Register<TouchInputModule, PointerInputModule>("TouchInputModule")
        .Field("forceModuleActive", &TouchInputModule::forceModuleActive);
    r.Register<BaseRaycaster, Behaviour>("BaseRaycaster");
    r.Register<EventTrigger::Entry>("EventTrigger.Entry")
        .Field("eventID", &EventTrigger::Entry::eventID)
        .Field("callback", &EventTrigger::Entry::callback);
    r.Register<EventTrigger, Behaviour>("EventTrigger").Field("triggers", &EventTrigger::triggers);
    r.Register<GraphicRaycaster, BaseRaycaster>("GraphicRaycaster");

    r.Enum<Navigation::Mode>("Navigation.Mode",
                             {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}});
    r.Register<Navigation>("Navigation")
        .Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
    r.Register<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    r.Register<SpriteState>("SpriteState")
        .Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
    r.Register<AnimationTriggers>("AnimationTriggers")
        .Field("normalTrigger", &AnimationTriggers::normalTrigger)
        .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
        .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
        .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
        .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
    r.Enum<Selectable::Transition>("Selectable.Transition",
                                   {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}});
    r.Register<Selectable, UIBehaviour>("Selectable")
        .Field("navigation", &Selectable::navigation)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("animationTriggers", &Selectable::animationTriggers)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select)
        .Method("SetInteractable", &Selectable::SetInteractable);
    r.Register<Button, Selectable>("Button").Field("onClick", &Button::onClick);
    r.Enum<Toggle::ToggleTransition>("Toggle.ToggleTransition", {{"None", 0}, {"Fade", 1}});
    r.Register<Toggle, Selectable>("Toggle")
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("isOn", &Toggle::m_IsOn)
        .Method("SetIsOn", &Toggle::SetIsOn);
    r.Register<ToggleGroup, UIBehaviour>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    r.Register<AxisSelectable, Selectable>("AxisSelectable");
    r.Enum<Slider::Direction>("Slider.Direction",
                              {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.Register<Slider, AxisSelectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::m_Value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    r.Enum<Scrollbar::Direction>("Scrollbar.Direction",
                                 {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.Register<Scrollbar, AxisSelectable>("Scrollbar")
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::m_Value)
        .Field("size", &Scrollbar::m_Size)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
    r.Enum<ScrollRect::MovementType>("ScrollRect.MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    r.Register<ScrollRect, UIBehaviour>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
