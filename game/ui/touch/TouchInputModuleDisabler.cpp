/*
 * Registers the marker component by name, with no fields of its own.
 */
#include "game/ui/touch/TouchInputModuleDisabler.h"

#include "engine/registry/TypeBuilder.h"

void TouchInputModuleDisabler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchInputModuleDisabler, Behaviour>("TouchInputModuleDisabler");
}
