/*
 * Registers the component under its name, with no fields or methods.
 */
#include "game/ui/input/ClipCursorScript.h"

#include "engine/registry/TypeBuilder.h"

void ClipCursorScript::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ClipCursorScript, Behaviour>("ClipCursorScript");
}
