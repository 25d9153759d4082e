/*
 * Writes one global shader value in Start and does not repeat it, so a later write to the same
 * property, such as GlobalLight's, replaces it.
 */
#include "game/level/effects/SetGlobalLight.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Shader.h"
#include "game/level/effects/GlobalLight.h"

void SetGlobalLight::Start() { engine::Shader::SetGlobalFloat(GlobalLight::GLOBAL_LIGHT_PROPERTY, value); }

void SetGlobalLight::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SetGlobalLight, Behaviour>("SetGlobalLight").Field("value", &SetGlobalLight::value);
}
