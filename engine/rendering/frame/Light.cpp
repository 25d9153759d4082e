/*
 * Keeps the render system's list of lights in step with which lights are enabled, and names a
 * light's fields for the type registry.
 */
#include "engine/rendering/frame/Light.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSystem.h"

namespace engine {

void Light::OnEnable() { RenderSystem::Get().AddLight(this); }

void Light::OnDisable() {
    // Find rather than Get: a light that goes away must not create a render system.
    if (RenderSystem* system = RenderSystem::Find()) system->RemoveLight(this);
}

void Light::OnDestroy() { OnDisable(); }

void Light::RegisterType(TypeRegistry& registry) {
    registry.Enum<LightType>("LightType", LIGHT_TYPE_NAMES);
    registry.Register<Light, Behaviour>("Light")
        .Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
