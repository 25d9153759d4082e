/*
 * Fills a command list with a single step that binds the camera target to a global shader texture.
 * SetupCommandBuffer names the list and then records the binding; both steps are virtual, so a
 * derived class can replace one and keep the other. The list is dereferenced without a check
 * throughout, so callers must pass a real one.
 */
#include "scene-components/rendering/FrameBufferToGlobalTex.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/materials/Shader.h"

namespace CorvaneCore::Rendering {

void FrameBufferToGlobalTex::SetupCommandBuffer(engine::CommandBuffer* list) {
    SetCommandBufferName(list);
    SetCommandBufferRenderToTarget(list, engine::RenderTargetIdentifier::CameraTarget());
}

void FrameBufferToGlobalTex::SetCommandBufferName(engine::CommandBuffer* list) { list->name = effectName; }

void FrameBufferToGlobalTex::SetCommandBufferBlit(engine::CommandBuffer* list,
                                                  const engine::RenderTargetIdentifier& source,
                                                  const engine::RenderTargetIdentifier& target) {
    list->Blit(source, target);
}

void FrameBufferToGlobalTex::SetCommandBufferRenderToTarget(engine::CommandBuffer* list,
                                                            const engine::RenderTargetIdentifier&) {
    // The name is turned into an id while the list is being filled, so a later change of
    // globalTextureName takes effect only when the list is set up again.
    list->SetGlobalTexture(engine::Shader::PropertyToID(globalTextureName),
                           engine::RenderTargetIdentifier::CameraTarget());
}

void FrameBufferToGlobalTex::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FrameBufferToGlobalTex, CommandBufferBase>("FrameBufferToGlobalTex")
        .Field("effectName", &FrameBufferToGlobalTex::effectName)
        .Field("globalTextureName", &FrameBufferToGlobalTex::globalTextureName);
}

}  // namespace CorvaneCore::Rendering
