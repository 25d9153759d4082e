/*
 * Registers the touch types in one pass: the button enum first, then the sprite and the manager,
 * then TouchControl ahead of TouchStickControl, which names it as its base.
 */
#include "engine/touch/TouchTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/touch/TouchButtonControl.h"
#include "engine/touch/TouchControl.h"
#include "engine/touch/TouchManager.h"
#include "engine/touch/TouchSprite.h"
#include "engine/touch/TouchStickControl.h"

namespace engine {

void RegisterTouchTypes(TypeRegistry& r) {
    r.Enum<GamepadButton>("GamepadButton", GAMEPAD_BUTTON_NAMES);
    TouchSprite::RegisterType(r);
    TouchManager::RegisterType(r);
    TouchControl::RegisterType(r);
    TouchButtonControl::RegisterType(r);
    TouchStickControl::RegisterType(r);
}

}  // namespace engine
