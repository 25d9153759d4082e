/*
 * Registers the type by name, without fields or methods.
 */
#include "game/level/effects/DisplayGizmo.h"

#include "engine/registry/TypeBuilder.h"

void DisplayGizmo::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DisplayGizmo, Script>("DisplayGizmo");
}
