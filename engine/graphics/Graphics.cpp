/*
 * Forwards to the RenderSystem: drawing goes to its Blit, while lending and giving back share its
 * Temporaries(), so a texture from GetTemporary must return through ReleaseTemporary.
 */
#include "engine/graphics/Graphics.h"

#include "engine/rendering/frame/RenderSystem.h"

namespace engine {

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    RenderSystem::Get().Blit(source, destination, material, pass);
}

RenderTexture* Graphics::GetTemporary(int width, int height, int depth) {
    return RenderSystem::Get().Temporaries().Get(width, height, depth);
}

void Graphics::ReleaseTemporary(RenderTexture* texture) { RenderSystem::Get().Temporaries().Release(texture); }

}  // namespace engine
