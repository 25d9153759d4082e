#pragma once

#include <memory>
#include <vector>

#include "engine/rendering/textures/Texture.h"

namespace engine {

class RenderTexture;

// Render textures lent for a short while (a camera's image effects, a command list's temporaries) and given
// back: one given back is lent again for the same size, depth and filter rather than made anew, and one that has
// not been lent for a few frames goes.
class RenderTexturePool {
public:
    RenderTexturePool();
    ~RenderTexturePool();

    RenderTexture* Get(int width, int height, int depth, FilterMode filter = FilterMode::Bilinear);
    // False (with an error line) for a texture the pool did not lend or that was given back already.
    bool Release(RenderTexture* texture);
    // Lets textures go that have not been lent for FRAMES_KEPT frames.
    void EndFrame(int frame);

    int Lent() const;
    int Kept() const { return static_cast<int>(slots_.size()); }

    static constexpr int FRAMES_KEPT = 3;

private:
    struct Slot {
        std::unique_ptr<RenderTexture> texture;
        bool lent = false;
        int lastFrame = 0;
    };
    std::vector<Slot> slots_;
    int frame_ = 0;
};

}  // namespace engine
