#pragma once

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Drawing outside the cameras' own passes, for image effects (IRenderImageHandler) and the like.
class Graphics {
public:
    // Copies `source` into `destination` (null: the whole screen); through a material it is a full-screen draw of
    // the material's pass (every pass for -1) with `source` as its "_MainTex". A source that is the destination
    // itself is copied aside first.
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);

    // A render texture to use for a while and give back with ReleaseTemporary: one given back is lent again
    // rather than made anew; one not lent again for a few frames goes.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(RenderTexture* texture);
};

}  // namespace engine
