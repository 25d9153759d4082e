/*
 * Keeps a vertex layout together with the buffer it reads, so that drawing takes a Bind, a Stream
 * and a draw call, in that order.
 */
#include "engine/gl/GlVertexArray.h"

namespace engine {

void SetGlAttributes(GLsizei stride, std::initializer_list<GlAttribute> attributes) {
    for (const GlAttribute& a : attributes) {
        glEnableVertexAttribArray(a.index);
        // Records the currently bound array buffer as this attribute's source, so the buffer must
        // be bound first.
        glVertexAttribPointer(a.index, a.size, a.type, a.normalized, stride, reinterpret_cast<const void*>(a.offset));
        if (a.divisor) glVertexAttribDivisor(a.index, a.divisor);
    }
}

GlVertexArray::GlVertexArray(GLsizei stride, std::initializer_list<GlAttribute> attributes) {
    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    SetGlAttributes(stride, attributes);
    glBindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &array_);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(array_);
    // A vertex array does not store the GL_ARRAY_BUFFER binding itself, and Stream writes to
    // whatever is bound there.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void GlVertexArray::Stream(const void* data, size_t bytes) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace engine
