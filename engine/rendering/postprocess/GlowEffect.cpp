/*
 * Registers the glow component with the type registry, with its strength as the one field.
 */
#include "engine/rendering/postprocess/GlowEffect.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void GlowEffect::RegisterType(TypeRegistry& registry) {
    registry.Register<GlowEffect, Behaviour>("GlowEffect").Field("glowIntensity", &GlowEffect::glowIntensity);
}

}  // namespace engine
