#pragma once

#include "engine/rendering/textures/Texture.h"

namespace engine {

class TypeRegistry;

// A texture a camera draws into, with its own depth buffer when depth is 16 or more bits.
class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int width_, int height_, int depth_) : Texture(width_, height_), depth(depth_) {}
    ~RenderTexture() override;

    // Bits of depth: 0 (none), 16 or 24.
    int depth = 24;

    // Makes the backend's picture now (drawing into it would do so anyway); false when the size is not positive.
    bool Create();
    bool IsCreated() const;
    // Lets the backend's picture go; it is made again when next drawn into.
    void Release();

    // What Texture2D::ReadPixels reads from; null is the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    // A render texture owned by the runtime.
    static RenderTexture* Make(int width, int height, int depth);
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
