#pragma once

#include <memory>
#include <vector>

#include "engine/gui/GuiRenderer.h"

namespace engine {

class GlVertexArray;

class GlRenderDevice;

// Draws the immediate-mode GUI over the frame through the GL backend: pictures, the built-in frame of boxes and
// buttons, and text in DejaVu Sans. A frame's commands are drawn at its end, higher depths first.
class GlGuiRenderer : public GuiRenderer {
public:
    explicit GlGuiRenderer(GlRenderDevice& device);
    ~GlGuiRenderer() override;

    void BeginFrame() override { commands_.clear(); }
    void Draw(const GuiDrawCommand& command) override { commands_.push_back(command); }
    void EndFrame() override;

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void Quad(const GuiDrawCommand& c, const Rect& r, const Rect& uv, const Color& color);
    // Draws what was gathered with the bound texture.
    void Flush();
    void Use(uint32_t texture);
    void DrawText(const GuiDrawCommand& c);

    GlRenderDevice& device_;
    std::vector<GuiDrawCommand> commands_;
    std::vector<Vertex> vertices_;
    uint32_t program_ = 0;
    std::unique_ptr<GlVertexArray> array_;
    int screenLocation_ = -1;
    uint32_t white_ = 0;
    uint32_t boundTexture_ = 0;
};

}  // namespace engine
