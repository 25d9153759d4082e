/*
 * Turns the GUI commands of a frame into tinted, textured triangles over the default framebuffer.
 * Commands are only stored while the frame runs; at its end they are sorted, the GL state is set,
 * and each becomes quads in one shared vertex list. Neighbouring quads with the same texture go
 * out in one draw call. A change of texture or of clipping flushes the list first, which keeps the
 * painting order intact.
 */
#include "engine/gl/GlGuiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/GlVertexArray.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/textures/Font.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

// Pixels with the origin at the top left become clip coordinates. On a screen 800 wide, x = 200
// gives 200 / 800 * 2 - 1 = -0.5; y is flipped, so y = 0 gives 1, the top edge.
const char* GUI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

GLuint BuildGuiProgram() { return BuildGlProgram(GUI_VERTEX, GL_TINTED_TEXTURE_FRAGMENT, "GUI"); }

// The built-in frame: a dark translucent panel with a light rim.
constexpr Color FRAME_FILL{0.08f, 0.09f, 0.12f, 0.72f};
constexpr Color FRAME_RIM{0.92f, 0.92f, 0.95f, 0.45f};

}  // namespace

GlGuiRenderer::GlGuiRenderer(GlRenderDevice& device) : device_(device) {
    program_ = BuildGuiProgram();
    screenLocation_ = glGetUniformLocation(program_, "uScreen");
    // Locations 0, 1 and 2 are the ones GUI_VERTEX declares, so a change to Vertex has to be made
    // here and in the shader as well.
    array_ = std::make_unique<GlVertexArray>(static_cast<GLsizei>(sizeof(Vertex)),
                                             std::initializer_list<GlAttribute>{
                                                 {0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x)},
                                                 {1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)},
                                                 {2, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, r)},
                                             });
}

GlGuiRenderer::~GlGuiRenderer() { glDeleteProgram(program_); }

// Relies on EndFrame having bound the program, the vertex array and texture unit 0. Clearing the
// list keeps its memory for the next batch, and an empty list costs no draw call.
void GlGuiRenderer::Flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    GlVertexArray::Stream(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void GlGuiRenderer::Use(uint32_t texture) {
    if (texture == boundTexture_) return;
    // The gathered quads belong to the old texture, so they must be drawn before the name changes.
    Flush();
    boundTexture_ = texture;
}

void GlGuiRenderer::Quad(const GuiDrawCommand& c, const Rect& r, const Rect& uv, const Color& color) {
    // GUI units through the command's matrix to screen pixels (top-left origin).
    auto at = [&](float x, float y, float u, float v) {
        const Vector3 p = c.matrix.MultiplyPoint3x4({x, y, 0.0f});
        return Vertex{p.x, p.y, u, v, color.r, color.g, color.b, color.a};
    };
    // uv has its origin at the bottom left: the rectangle's top edge takes the upper v.
    const Vertex tl = at(r.x, r.y, uv.x, uv.y + uv.height),
                 tr = at(r.x + r.width, r.y, uv.x + uv.width, uv.y + uv.height);
    const Vertex bl = at(r.x, r.y + r.height, uv.x, uv.y),
                 br = at(r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y);
    // Two triangles share the diagonal from top left to bottom right. EndFrame turns culling off,
    // so a matrix that mirrors the quad does not make it vanish.
    vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
}

void GlGuiRenderer::DrawText(const GuiDrawCommand& c) {
    Font& font = Font::Default();
    const int size = c.fontSize > 0 ? c.fontSize : Font::DEFAULT_SIZE;
    if (!font.Ok()) return;
    const auto lines = font.Layout(c.text, size, c.wordWrap ? c.rect.width : 0.0f);
    const float lineHeight = font.LineHeight(size);
    const float total = lines.size() * lineHeight;
    const int anchor = static_cast<int>(c.alignment);
    // The alignment counts row by row in threes: 5 gives column 2 and row 1, which is
    // right-aligned and vertically centred.
    const int column = anchor % 3, row = anchor / 3;
    float top = c.rect.y;
    // Text 40 high in a rectangle 100 high moves down by 30. Text taller than its rectangle gets a
    // negative shift and sticks out equally above and below.
    if (row == 1) top += (c.rect.height - total) * 0.5f;
    if (row == 2) top += c.rect.height - total;
    if (c.clipping == TextClipping::Clip) {
        // Quads gathered earlier are not part of this clip, so they go out before the scissor is
        // switched on.
        Flush();
        const Rect s = c.ScreenRect();
        glEnable(GL_SCISSOR_TEST);
        // GL counts the scissor box from the bottom: on a screen 600 high, a rectangle at y = 100
        // with height 50 starts at 600 - 100 - 50 = 450.
        glScissor(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(Screen::Height() - s.y - s.height)),
                  static_cast<int>(std::ceil(s.width)), static_cast<int>(std::ceil(s.height)));
    }
    // Each glyph's place is measured from the text's top (a line's quads carry their line's offset already).
    const float textTop = std::round(top);
    for (const Font::Line& line : lines) {
        float left = c.rect.x;
        if (column == 1) left += (c.rect.width - line.width) * 0.5f;
        if (column == 2) left += c.rect.width - line.width;
        // Whole pixels keep the glyphs sharp.
        left = std::round(left);
        for (const Font::Quad& q : line.quads) {
            Use(device_.TextureName(q.texture));
            Quad(c, {left + q.position.x, textTop + q.position.y, q.position.width, q.position.height}, q.uv, c.color);
        }
    }
    if (c.clipping == TextClipping::Clip) {
        // The clipped glyphs must be drawn while the scissor still holds.
        Flush();
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlGuiRenderer::EndFrame() {
    if (commands_.empty()) return;
    // Higher depths are painted first and so end up underneath. The stable sort keeps commands of
    // equal depth in the order they were submitted.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const GuiDrawCommand& a, const GuiDrawCommand& b) { return a.depth > b.depth; });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that it is not multiplied by itself: 0.5 drawn over 0 leaves
    // 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLocation_, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    glActiveTexture(GL_TEXTURE0);
    array_->Bind();
    white_ = device_.TextureName(Texture2D::WhiteTexture());
    // Set directly instead of through Use: the previous frame ended with a flush, so no quads are
    // waiting for another texture.
    boundTexture_ = white_;
    for (const GuiDrawCommand& c : commands_) {
        switch (c.kind) {
            case GuiDrawKind::Texture:
                Use(device_.TextureName(c.texture.Get()));
                Quad(c, c.rect, c.texCoords, c.color);
                break;
            case GuiDrawKind::Box: {
                Use(white_);
                const Rect& r = c.rect;
                Quad(c, r, {0, 0, 1, 1}, FRAME_FILL * c.color);
                const Color rim = FRAME_RIM * c.color;
                Quad(c, {r.x, r.y, r.width, 1}, {0, 0, 1, 1}, rim);
                Quad(c, {r.x, r.y + r.height - 1, r.width, 1}, {0, 0, 1, 1}, rim);
                // The sides leave out the first and last unit, which the top and bottom strips
                // already cover. The rim is translucent, so a corner drawn twice would show
                // brighter.
                Quad(c, {r.x, r.y + 1, 1, r.height - 2}, {0, 0, 1, 1}, rim);
                Quad(c, {r.x + r.width - 1, r.y + 1, 1, r.height - 2}, {0, 0, 1, 1}, rim);
                break;
            }
            case GuiDrawKind::Text: DrawText(c); break;
        }
    }
    // The last batch has no texture change after it to send it out.
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
