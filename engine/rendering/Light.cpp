/*
 * Keeps the light registered while enabled; removal uses Find, so it does not create a system
 * during teardown.
 */
#include "engine/rendering/Light.h"

#include "engine/rendering/RenderSystem.h"

namespace engine {

void Light::OnEnable() { RenderSystem::Get().AddLight(this); }

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->RemoveLight(this);
}

void Light::OnDestroy() { OnDisable(); }

}  // namespace engine
