/*
 * Records a full-screen effect into a command list, drawn with a configurable material either to
 * the camera target or, in the derived class, to a render texture. SetupCommandBuffer names the
 * list and picks the target; SetCommandBufferRenderToTarget then prepares the material, optionally
 * copies the camera picture, and leaves the drawing to SetCommandBufferBlit. The temporary copy
 * lives only between its request and its release in that same list, so an override of the blit
 * step must not use it later.
 */
#include "scene-components/rendering/ShaderImageEffectCommandBuffer.h"

#include "engine/math/Color.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace CorvaneCore::Rendering {

engine::Ref<engine::Material> ShaderImageEffectCommandBuffer::IMAGE_EFFECT_TEXTURE;

engine::Material* ShaderImageEffectCommandBuffer::ImageEffectTexture() {
    // The material belongs to the runtime: a new runtime makes it again.
    if (!IMAGE_EFFECT_TEXTURE || IMAGE_EFFECT_TEXTURE->IsDestroyRequested())
        IMAGE_EFFECT_TEXTURE = engine::Material::Create(engine::Shader::Find(IMAGE_EFFECT_TEXTURE_SHADER));
    return IMAGE_EFFECT_TEXTURE.Get();
}

bool ShaderImageEffectCommandBuffer::Active() const { return Enabled() && IsSupported(); }

bool ShaderImageEffectCommandBuffer::IsSupported() const {
    // The cache is filled on first look; the source itself is not changed by it.
    auto& source = const_cast<ShaderOrMaterial&>(material);
    // An empty source is turned away before Material() is asked for anything.
    if (!source.HasValue()) return false;
    engine::Material* effect = source.Material();
    engine::Shader* shader = effect ? effect->GetShader() : nullptr;
    // Every link has to hold: a live material, a shader on it, and support for that shader. Active
    // depends on this result, so a missing shader counts as inactive.
    return effect && !effect->IsDestroyRequested() && shader && shader->IsSupported();
}

std::string ShaderImageEffectCommandBuffer::ShaderName() const {
    auto& source = const_cast<ShaderOrMaterial&>(material);
    engine::Material* effect = source.Material();
    engine::Shader* shader = effect ? effect->GetShader() : nullptr;
    return shader ? shader->name : "NULL";
}

void ShaderImageEffectCommandBuffer::SetupCommandBuffer(engine::CommandBuffer* list) {
    SetCommandBufferName(list);
    SetCommandBufferRenderToTarget(list, engine::RenderTargetIdentifier::CameraTarget());
}

void ShaderImageEffectCommandBuffer::SetCommandBufferName(engine::CommandBuffer* list) { list->name = effectName; }

void ShaderImageEffectCommandBuffer::SetCommandBufferRenderToTarget(engine::CommandBuffer* list,
                                                                    const engine::RenderTargetIdentifier& target) {
    // Without a source the list gets its name but no commands.
    if (!material.HasValue()) return;
    engine::Material* effect = material.Material();
    // The material is prepared before any command that uses it is recorded.
    SetupMaterial(effect);
    engine::RenderTargetIdentifier source = engine::RenderTargetIdentifier::CameraTarget();
    // The depth and stencil path needs the copy even when copyScreenBufferToMainTexture is off,
    // because its quad reads the picture from there. With both flags off no copy is made, and the
    // effect reads the camera target directly.
    const bool copy = copyScreenBufferToMainTexture || useDepthAndStencilBuffer;
    const int copyId = engine::Shader::PropertyToID(IMAGE_EFFECT_TEXTURE_NAME);
    if (copy) {
        list->GetTemporaryRT(copyId, engine::CommandBuffer::CAMERA_SIZE, engine::CommandBuffer::CAMERA_SIZE);
        source = engine::RenderTargetIdentifier::Named(copyId);
        list->Blit(engine::RenderTargetIdentifier::CameraTarget(), source);
        // This pass works on the copy, so fixFlipping has no effect when none is made.
        if (fixFlipping) list->Blit(source, source, ImageEffectTexture());
    }
    // With a copy, source now names the temporary texture; otherwise it is still the camera
    // target.
    SetCommandBufferBlit(list, source, target, effect);
    // List commands run in the order they are recorded, so the release has to come after the
    // effect that reads the copy.
    if (copy) list->ReleaseTemporaryRT(copyId);
}

void ShaderImageEffectCommandBuffer::SetCommandBufferBlit(engine::CommandBuffer* list,
                                                          const engine::RenderTargetIdentifier& source,
                                                          const engine::RenderTargetIdentifier& target,
                                                          engine::Material* effect) {
    if (useDepthAndStencilBuffer) {
        // The quad's shader reads the copy through the global "_ImageEffectTexture".
        list->SetRenderTarget(target, engine::RenderTargetIdentifier::CameraTarget());
        // Clears colour but leaves depth alone, so the quad can still be tested against the
        // camera's depth and stencil. When the target is the camera itself this wipes its picture,
        // which is why the copy must be recorded beforehand.
        list->ClearRenderTarget(false, true, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        DrawQuad(list, effect, quadMode, BlitShaderPass());
    } else {
        // Here the source is passed to the blit explicitly, so it works with the copy and with the
        // camera target alike.
        list->Blit(source, target, effect, BlitShaderPass());
    }
}

void ShaderImageEffectCommandBuffer::Dispose() {
    CommandBufferBase::Dispose();
    // The material goes last, because the list handled by the base class refers to it.
    material.Dispose();
}

void ShaderImageEffectCommandBuffer::RegisterType(engine::TypeRegistry& registry) {
    using Self = ShaderImageEffectCommandBuffer;
    registry.Register<Self, CommandBufferBase>("ShaderImageEffectCommandBuffer")
        .Field("effectName", &Self::effectName)
        .Field("material", &Self::material)
        .Field("copyScreenBufferToMainTexture", &Self::copyScreenBufferToMainTexture)
        .Field("fixFlipping", &Self::fixFlipping)
        .Field("useDepthAndStencilBuffer", &Self::useDepthAndStencilBuffer)
        .Field("quadMode", &Self::quadMode);
}

void ShaderRenderToTextureCommandBuffer::SetupCommandBuffer(engine::CommandBuffer* list) {
    SetCommandBufferName(list);
    // Without a live texture the list keeps its name and stays empty, rather than falling back to
    // the camera target. The copying and drawing steps are inherited, so only the destination
    // differs from the base class.
    if (renderTexture && !renderTexture->IsDestroyRequested())
        SetCommandBufferRenderToTarget(list, engine::RenderTargetIdentifier(renderTexture.Get()));
}

void ShaderRenderToTextureCommandBuffer::RegisterType(engine::TypeRegistry& registry) {
    registry
        .Register<ShaderRenderToTextureCommandBuffer, ShaderImageEffectCommandBuffer>("ShaderRenderToTextureCommandBuff"
                                                                                      "er")
        .Field("renderTexture", &ShaderRenderToTextureCommandBuffer::renderTexture);
}

}  // namespace CorvaneCore::Rendering
