/*
 * Registers the flat collider's fields by name, with Component as base, so the type registry can
 * reach them.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void Collider2D::RegisterType(TypeRegistry& registry) {
    registry.Register<Collider2D, Component>("Collider2D")
        .Field("enabled", &Collider2D::enabled)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset);
}

}  // namespace engine
