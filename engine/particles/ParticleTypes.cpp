/*
 * Gathers the registration of the particle types into one call, going from the colour and module
 * records to the ParticleSystem that holds the modules, and ending with the renderer that draws
 * it.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine {

void RegisterParticleTypes(TypeRegistry& registry) {
    MinMaxColor::RegisterType(registry);
    ParticleMainModule::RegisterType(registry);
    ParticleEmissionModule::RegisterType(registry);
    ParticleShapeModule::RegisterType(registry);
    ParticleTextureSheetModule::RegisterType(registry);
    ParticleCollisionModule::RegisterType(registry);
    ParticleTriggerModule::RegisterType(registry);
    ParticleSystem::RegisterType(registry);
    ParticleSystemRenderer::RegisterType(registry);
}

}  // namespace engine
