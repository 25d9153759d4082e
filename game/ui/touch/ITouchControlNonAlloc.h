#pragma once

#include <vector>

#include "core/events/SafeAction.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "engine/touch/TouchControl.h"
#include "engine/touch/TouchSprite.h"

enum class TouchControlType : int {
    TouchStick = 0,
    Dodge = 1,
    Attack = 2,
    Interact = 3,
    Inventory = 4,
    UseInventoryItem = 5,
    Pause = 6,
    PhotoBooth = 7,
};
inline constexpr engine::EnumName<TouchControlType> TOUCH_CONTROL_TYPE_NAMES[] = {
    {TouchControlType::TouchStick, "TouchStick"}, {TouchControlType::Dodge, "Dodge"},
    {TouchControlType::Attack, "Attack"},         {TouchControlType::Interact, "Interact"},
    {TouchControlType::Inventory, "Inventory"},   {TouchControlType::UseInventoryItem, "UseInventoryItem"},
    {TouchControlType::Pause, "Pause"},           {TouchControlType::PhotoBooth, "PhotoBooth"}};

// What the touch button and stick that keep their sprites share: their sprites, where they are, and a notice
// each time they are created.
class ITouchControlNonAlloc {
public:
    virtual ~ITouchControlNonAlloc() = default;

    // Filled at creation: the button's sprite, or the ring and then the knob.
    virtual std::vector<engine::TouchSprite*>& TouchSprites() = 0;
    virtual engine::Transform* ControlTransform() const = 0;
    virtual engine::Vector2 ControlOffset() const = 0;
    virtual engine::TouchControl* Control() = 0;
    virtual TouchControlType ControlType() const = 0;

    // Raised on every creation of the control.
    virtual void AddOnControlCreated(const engine::Delegate<>& handler) = 0;
    virtual void RemoveOnControlCreated(const engine::Delegate<>& handler) = 0;
};
