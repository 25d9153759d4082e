#pragma once

#include <string>

#include "engine/graphics/CommandBuffer.h"
#include "scene-components/rendering/CommandBufferBase.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Rendering {

// Publishes the camera's picture, as it stands at the list's point of the frame, as the global shader texture
// `globalTextureName`. Disabling detaches its list like every other command-list component, so enabling it again
// never leaves the camera running the copy twice.
class FrameBufferToGlobalTex : public CommandBufferBase {
public:
    std::string effectName = "Shader Image Effect";
    std::string globalTextureName = "_GLOBALTEXTURENAME";

    virtual void SetCommandBufferName(engine::CommandBuffer* list);
    virtual void SetCommandBufferBlit(engine::CommandBuffer* list, const engine::RenderTargetIdentifier& source,
                                      const engine::RenderTargetIdentifier& target);
    // Binds the camera's current target as the global texture (`target` is not used).
    virtual void SetCommandBufferRenderToTarget(engine::CommandBuffer* list,
                                                const engine::RenderTargetIdentifier& target);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void SetupCommandBuffer(engine::CommandBuffer* list) override;
};

}  // namespace CorvaneCore::Rendering
