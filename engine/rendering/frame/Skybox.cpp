/*
 * Registers a Behaviour whose one data field, the material, can be filled from records.
 */
#include "engine/rendering/frame/Skybox.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"

namespace engine {

void Skybox::RegisterType(TypeRegistry& registry) {
    registry.Register<Skybox, Behaviour>("Skybox").Field("material", &Skybox::material);
}

}  // namespace engine
