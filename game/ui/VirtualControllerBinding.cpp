/*
 * Shows the stored joystick choice without notifying listeners, so displaying it does not count as
 * a change; objects without a toggle are skipped.
 */
#include "game/ui/VirtualControllerBinding.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/ControllerHandler.h"

void VirtualControllerBinding::Start() {
    if (auto* toggle = GetGameObject()->GetComponent<engine::Toggle>())
        toggle->SetIsOnWithoutNotify(ControllerHandler::useVirtualJoystick);
}
