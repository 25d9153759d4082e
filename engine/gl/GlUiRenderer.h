#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/canvas/UiRenderer.h"

namespace engine {

class GlVertexArray;

class GlRenderDevice;

// Draws the UI's batches through the GL backend onto the screen, blended, without depth, clipped by scissor
// rectangles where masks say so.
class GlUiRenderer : public UiRenderer {
public:
    explicit GlUiRenderer(GlRenderDevice& device);
    ~GlUiRenderer() override;

    void BeginFrame() override;
    void Draw(const UiDrawBatch& batch) override;
    void EndFrame() override;

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    GlRenderDevice& device_;
    std::vector<Vertex> vertices_;
    uint32_t program_ = 0;
    std::unique_ptr<GlVertexArray> array_;
    int viewProjectionLocation_ = -1;
    bool begun_ = false;
};

}  // namespace engine
