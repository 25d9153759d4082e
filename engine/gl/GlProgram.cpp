/*
 * Builds GL programs from a vertex and a fragment source, logging GL's own message when a stage or
 * the link fails, and holds two shader sources. A failed build still returns a program name, which
 * the caller must delete.
 */
#include "engine/gl/GlProgram.h"

#include <string>

#include "engine/core/Logger.h"

namespace engine {

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the triangle overshoots the screen
// and winds counter-clockwise.
const char* const GL_FULL_SCREEN_VERTEX = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const GL_TINTED_TEXTURE_FRAGMENT = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

namespace {

GLuint CompileStage(GLenum kind, const char* source, std::string_view what) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Logger::Error("A " + std::string(what) + " program does not compile: " + log);
    }
    return shader;
}

}  // namespace

GLuint BuildGlProgram(const char* vertex, const char* fragment, std::string_view what) {
    GLuint v = CompileStage(GL_VERTEX_SHADER, vertex, what), f = CompileStage(GL_FRAGMENT_SHADER, fragment, what);
    GLuint id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        Logger::Error("A " + std::string(what) + " program does not link: " + log);
    }
    // The linked program keeps what it needs; while still attached, the stages are only marked for
    // deletion and go with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    return id;
}

}  // namespace engine
