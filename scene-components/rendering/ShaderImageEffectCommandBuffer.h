#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/CommandBuffer.h"
#include "scene-components/rendering/CommandBufferBase.h"
#include "scene-components/rendering/ShaderOrMaterial.h"

namespace engine {
class Material;
class RenderTexture;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Rendering {

// Runs a full-screen shader effect over the camera's picture at the list's point of the frame. It attaches only
// while its shader is there and runs on the device (Active).
//
// With `copyScreenBufferToMainTexture` the picture is first copied into a temporary texture, the global
// "_ImageEffectTexture", and the effect reads that copy (with `fixFlipping` the copy is first turned the way the
// effect expects, through "Image Effects/ImageEffectTexture"). With `useDepthAndStencilBuffer` the effect is drawn
// as a full-screen quad over the camera's depth and stencil into a target cleared to transparent black; that
// effect reads the copy, so the copy is always made in that mode: without it the scene's picture would be wiped.
class ShaderImageEffectCommandBuffer : public CommandBufferBase {
public:
    static constexpr std::string_view IMAGE_EFFECT_TEXTURE_NAME = "_ImageEffectTexture";
    static constexpr std::string_view IMAGE_EFFECT_TEXTURE_SHADER = "Image Effects/ImageEffectTexture";

    std::string effectName = "Shader Image Effect";
    ShaderOrMaterial material;
    bool copyScreenBufferToMainTexture = false;
    bool fixFlipping = false;
    bool useDepthAndStencilBuffer = false;
    QuadMode quadMode = QuadMode::Default;

    // Enabled and IsSupported.
    bool Active() const override;
    // The material is there with its shader, and the shader runs on this device.
    bool IsSupported() const;
    // The effect's shader name, "NULL" without one.
    std::string ShaderName() const;
    // -1: every pass.
    virtual int BlitShaderPass() const { return engine::CommandBuffer::ALL_PASSES; }

    virtual void SetCommandBufferName(engine::CommandBuffer* list);
    virtual void SetCommandBufferBlit(engine::CommandBuffer* list, const engine::RenderTargetIdentifier& source,
                                      const engine::RenderTargetIdentifier& target, engine::Material* effect);
    virtual void SetCommandBufferRenderToTarget(engine::CommandBuffer* list,
                                                const engine::RenderTargetIdentifier& target);
    // Called with the effect's material before the commands are recorded.
    virtual void SetupMaterial(engine::Material* /*effect*/) {}

    // Detaches the list, and destroys the material made for a shader source (made again at the next attach).
    void Dispose() override;

    // The shared flip-fix material, made on first use.
    static engine::Material* ImageEffectTexture();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void SetupCommandBuffer(engine::CommandBuffer* list) override;

private:
    static engine::Ref<engine::Material> IMAGE_EFFECT_TEXTURE;
};

// The same effect drawn into a render texture instead of the camera's picture; without a texture its list stays
// empty (still named).
class ShaderRenderToTextureCommandBuffer : public ShaderImageEffectCommandBuffer {
public:
    engine::Ref<engine::RenderTexture> renderTexture;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void SetupCommandBuffer(engine::CommandBuffer* list) override;
};

}  // namespace CorvaneCore::Rendering
