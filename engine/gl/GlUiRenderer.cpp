/*
 * Draws UI batches as streamed triangles with one shader program, on the current OpenGL context.
 * BeginFrame only clears a flag; the first non-empty Draw sets the shared GL state, and later
 * draws rely on it until EndFrame. Other GL work in between must leave the bound program, vertex
 * array, array buffer and blending as they were.
 */
#include "engine/gl/GlUiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/GlVertexArray.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

const char* UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

GLuint BuildUiProgram() { return BuildGlProgram(UI_VERTEX, GL_TINTED_TEXTURE_FRAGMENT, "UI"); }

}  // namespace

// The attribute indices 0, 1 and 2 must match the layout locations in UI_VERTEX, and the offsets
// follow Vertex, whose nine floats make the stride.
GlUiRenderer::GlUiRenderer(GlRenderDevice& device) : device_(device) {
    program_ = BuildUiProgram();
    viewProjectionLocation_ = glGetUniformLocation(program_, "uViewProjection");
    array_ = std::make_unique<GlVertexArray>(static_cast<GLsizei>(sizeof(Vertex)),
                                             std::initializer_list<GlAttribute>{
                                                 {0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, x)},
                                                 {1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)},
                                                 {2, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, r)},
                                             });
}

GlUiRenderer::~GlUiRenderer() { glDeleteProgram(program_); }

void GlUiRenderer::BeginFrame() { begun_ = false; }

void GlUiRenderer::Draw(const UiDrawBatch& batch) {
    if (batch.vertices.empty()) return;
    // Setup waits for the first batch with vertices, so a frame without any touches no GL state.
    if (!begun_) {
        begun_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE0);
        array_->Bind();
    }
    if (batch.clipped) {
        const Rect& c = batch.clipRect;
        // Edges are rounded, not the width, so rectangles sharing an edge meet on the same pixel:
        // 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
        const int x0 = static_cast<int>(std::floor(c.XMin() + 0.5f)),
                  y0 = static_cast<int>(std::floor(c.YMin() + 0.5f));
        const int x1 = static_cast<int>(std::floor(c.XMax() + 0.5f)),
                  y1 = static_cast<int>(std::floor(c.YMax() + 0.5f));
        glEnable(GL_SCISSOR_TEST);
        // glScissor rejects negative sizes; an inverted or empty rectangle gets size 0, which
        // clips everything away.
        glScissor(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
    } else {
        // The scissor test persists between draws, so an unclipped batch must turn off what an
        // earlier one enabled.
        glDisable(GL_SCISSOR_TEST);
    }
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, batch.viewProjection.m);
    Texture2D* texture = batch.texture ? batch.texture : Texture2D::WhiteTexture();
    glBindTexture(GL_TEXTURE_2D, device_.TextureName(texture));
    vertices_.clear();
    vertices_.reserve(batch.vertices.size());
    for (const UiVertex& v : batch.vertices)
        vertices_.push_back(
            {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    // Fills the array buffer bound by array_->Bind() in the first draw.
    GlVertexArray::Stream(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

void GlUiRenderer::EndFrame() {
    // Without a draw there is no state to put back.
    if (!begun_) return;
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
