/*
 * Describes the particle setting records to the type registry, so that their fields can be reached
 * by name, and picks a colour from a MinMaxColor. Each RegisterType ties a text name to a member
 * pointer, and registers the record's enumerations from the name tables in the header before the
 * record itself. The records hold no running state; ParticleSystem reads them while it emits and
 * steps.
 */
#include "engine/particles/ParticleModules.h"

#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

// A blend of 0 gives colorMin and 1 gives colorMax: with red going from 0.2 to 0.6, a blend of
// 0.25 gives 0.3. Nothing clamps the blend, so the caller keeps it within 0..1, as MakeParticle
// does with NextRandom. In Color mode the blend is ignored.
Color MinMaxColor::Evaluate(float randomBlend) const {
    if (mode == Mode::Color) return color;
    return Color::LerpUnclamped(colorMin, colorMax, randomBlend);
}

void MinMaxColor::RegisterType(TypeRegistry& registry) {
    registry.Enum<MinMaxColor::Mode>("MinMaxColorMode", MinMaxColor::MODE_NAMES);
    // The quoted strings are the names data uses, so a member can be renamed in C++ without
    // touching them, while a changed string no longer matches existing data.
    registry.Register<MinMaxColor>("MinMaxColor")
        .Field("mode", &MinMaxColor::mode)
        .Field("color", &MinMaxColor::color)
        .Field("colorMin", &MinMaxColor::colorMin)
        .Field("colorMax", &MinMaxColor::colorMax);
}

// A new setting in the header needs its own Field line here, or the registry does not know of it.
void ParticleMainModule::RegisterType(TypeRegistry& registry) {
    registry.Enum<ParticleSimulationSpace>("ParticleSimulationSpace", PARTICLE_SIMULATION_SPACE_NAMES);
    registry.Register<ParticleMainModule>("ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("looping", &ParticleMainModule::looping)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime)
        .Field("useAutoRandomSeed", &ParticleMainModule::useAutoRandomSeed)
        .Field("randomSeed", &ParticleMainModule::randomSeed);
}

void ParticleEmissionModule::RegisterType(TypeRegistry& registry) {
    registry.Register<ParticleEmissionModule>("ParticleEmissionModule")
        .Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
}

void ParticleShapeModule::RegisterType(TypeRegistry& registry) {
    // Goes in ahead of the record, whose shapeType field is of this enumeration.
    registry.Enum<ParticleShapeType>("ParticleShapeType", PARTICLE_SHAPE_TYPE_NAMES);
    registry.Register<ParticleShapeModule>("ParticleShapeModule")
        .Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("boxSize", &ParticleShapeModule::boxSize);
}

void ParticleTextureSheetModule::RegisterType(TypeRegistry& registry) {
    registry.Register<ParticleTextureSheetModule>("ParticleTextureSheetModule")
        .Field("enabled", &ParticleTextureSheetModule::enabled)
        .Field("numTilesX", &ParticleTextureSheetModule::numTilesX)
        .Field("numTilesY", &ParticleTextureSheetModule::numTilesY)
        .Field("startFrame", &ParticleTextureSheetModule::startFrame)
        .Field("frameOverTime", &ParticleTextureSheetModule::frameOverTime)
        .Field("cycleCount", &ParticleTextureSheetModule::cycleCount);
}

void ParticleCollisionModule::RegisterType(TypeRegistry& registry) {
    registry.Register<ParticleCollisionModule>("ParticleCollisionModule")
        .Field("enabled", &ParticleCollisionModule::enabled)
        .Field("collidesWith", &ParticleCollisionModule::collidesWith)
        .Field("bounce", &ParticleCollisionModule::bounce)
        .Field("dampen", &ParticleCollisionModule::dampen)
        .Field("lifetimeLoss", &ParticleCollisionModule::lifetimeLoss);
}

// The four overlap fields share one enumeration, registered once. The header only forward-declares
// Collider, so its full definition is included above for the colliders list.
void ParticleTriggerModule::RegisterType(TypeRegistry& registry) {
    registry.Enum<ParticleOverlapAction>("ParticleOverlapAction", PARTICLE_OVERLAP_ACTION_NAMES);
    registry.Register<ParticleTriggerModule>("ParticleTriggerModule")
        .Field("enabled", &ParticleTriggerModule::enabled)
        .Field("colliders", &ParticleTriggerModule::colliders)
        .Field("enter", &ParticleTriggerModule::enter)
        .Field("exit", &ParticleTriggerModule::exit)
        .Field("inside", &ParticleTriggerModule::inside)
        .Field("outside", &ParticleTriggerModule::outside);
}

}  // namespace engine
