/*
 * Copies the stored joystick choice into the toggle of the same object when the component starts,
 * without notification, so the toggle's listeners do not take it for a change.
 */
#include "game/ui/hud/VirtualControllerBinding.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "game/ui/input/ControllerHandler.h"

void VirtualControllerBinding::Start() {
    if (auto* toggle = GetGameObject()->GetComponent<engine::Toggle>())
        toggle->SetIsOnWithoutNotify(ControllerHandler::useVirtualJoystick);
}

void VirtualControllerBinding::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VirtualControllerBinding, Behaviour>("VirtualControllerBinding");
}
