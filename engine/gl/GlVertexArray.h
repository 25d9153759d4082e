#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace engine {

// One attribute of an interleaved vertex layout: its shader location, its component count and type, where it
// starts in a vertex, and how many instances share one value (0: one per vertex).
struct GlAttribute {
    GLuint index;
    GLint size;
    GLenum type;
    GLboolean normalized;
    size_t offset;
    GLuint divisor = 0;
};

// Points the bound vertex array's `attributes` at the bound array buffer, `stride` bytes a vertex.
void SetGlAttributes(GLsizei stride, std::initializer_list<GlAttribute> attributes);

// A vertex array with a vertex buffer of its own, laid out once; what is drawn from it is streamed in each time.
class GlVertexArray {
public:
    GlVertexArray(GLsizei stride, std::initializer_list<GlAttribute> attributes);
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Binds the array and its buffer.
    void Bind() const;
    // Replaces the bound buffer's contents.
    static void Stream(const void* data, size_t bytes);

private:
    GLuint array_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
