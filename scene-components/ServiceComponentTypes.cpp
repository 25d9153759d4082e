/*
 * Registers the components that wrap engine services, grouped by area: collider and director,
 * audio, command buffers, navigation, then renderers and particles. It is the second half of one
 * pass and relies on the first: StateBehaviour, which AudioManager names as its base, is
 * registered in RegisterSceneComponentTypes and not here. Calling this function alone would
 * therefore leave that base unregistered.
 */
#include "scene-components/ServiceComponentTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "scene-components/audio/AudioManager.h"
#include "scene-components/audio/AudioMixerInfo.h"
#include "scene-components/bindings/AudioSnapshotResponse.h"
#include "scene-components/navigation/ManualNavMeshAgent.h"
#include "scene-components/navigation/TransformLock.h"
#include "scene-components/navigation/WalkToDestination.h"
#include "scene-components/particles/ControlledParticleSystem.h"
#include "scene-components/particles/SpawnParticlesOnShape.h"
#include "scene-components/physics/ControlledCollider.h"
#include "scene-components/rendering/CommandBufferBase.h"
#include "scene-components/rendering/ControlledMeshRenderer.h"
#include "scene-components/rendering/ControlledProjector.h"
#include "scene-components/rendering/ControlledRenderer.h"
#include "scene-components/rendering/FrameBufferToGlobalTex.h"
#include "scene-components/rendering/GlobalShaderVariableManager.h"
#include "scene-components/rendering/ShaderImageEffectCommandBuffer.h"
#include "scene-components/rendering/ShaderOrMaterial.h"
#include "scene-components/timeline/ControlledPlayableDirector.h"

namespace CorvaneCore {

void RegisterServiceComponentTypes(engine::TypeRegistry& registry) {
    Identifiable::ControlledCollider::RegisterType(registry);
    Identifiable::ControlledPlayableDirector::RegisterType(registry);
    // The entry type goes in ahead of the collection, whose audioMixers list is made of such
    // entries. AudioManager loads that collection as a resource when it initialises.
    Identifiable::AudioMixerInfo::RegisterType(registry);
    Identifiable::AudioMixerInfoCollection::RegisterType(registry);
    // This is the scene library's manager, a different class from the launcher's AudioManager in
    // Corvane::Launcher.
    LegacyManagers::AudioManager::RegisterType(registry);
    Utility::AudioSnapshotResponse::RegisterType(registry);

    Rendering::ShaderOrMaterial::RegisterType(registry);
    // The base goes ahead of the concrete command buffers; a new kind of buffer belongs below it.
    Rendering::CommandBufferBase::RegisterType(registry);
    Rendering::FrameBufferToGlobalTex::RegisterType(registry);
    Rendering::ShaderImageEffectCommandBuffer::RegisterType(registry);
    // Has no include under its own name; one of the headers above declares it.
    Rendering::ShaderRenderToTextureCommandBuffer::RegisterType(registry);

    ManualNavMeshAgent::RegisterType(registry);
    WalkToDestination::RegisterType(registry);
    TransformLock::RegisterType(registry);

    LegacyManagers::GlobalShaderVariableManager::RegisterType(registry);
    // The general renderer stays ahead of the mesh renderer, in keeping with the rule that bases
    // go first.
    Identifiable::ControlledRenderer::RegisterType(registry);
    Identifiable::ControlledMeshRenderer::RegisterType(registry);
    Identifiable::ControlledProjector::RegisterType(registry);
    Identifiable::ControlledParticleSystem::RegisterType(registry);
    Particles::SpawnParticlesOnShape::RegisterType(registry);
}

}  // namespace CorvaneCore
