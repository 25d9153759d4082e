/*
 * Registers the material, property name and value that Start uses, so scene data can set them.
 */
#include "game/level/effects/FloatSetup.h"

#include "engine/registry/TypeBuilder.h"

void FloatSetup::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FloatSetup, Behaviour>("FloatSetup")
        .Field("material", &FloatSetup::material)
        .Field("propertyName", &FloatSetup::propertyName)
        .Field("value", &FloatSetup::value);
}
