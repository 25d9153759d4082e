/*
 * Registers Skybox, a Behaviour, with the type registry and exposes its material as a field.
 */
#include "engine/rendering/Skybox.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/Material.h"

namespace engine {

void Skybox::RegisterType(TypeRegistry& registry) {
    registry.Register<Skybox, Behaviour>("Skybox").Field("material", &Skybox::material);
}

}  // namespace engine
