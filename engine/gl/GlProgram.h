#pragma once

#include <epoxy/gl.h>

#include <string_view>

namespace engine {

// Compiles and links a GL program from its two stages; a stage that does not compile or a program that does not
// link logs its GL message with `what` ("drawing", "post-processing") and gives a program that draws nothing.
// Needs a current GL context.
GLuint BuildGlProgram(const char* vertex, const char* fragment, std::string_view what);

// The vertex stage of full-screen passes: one triangle, drawn with three vertices and no buffers, that covers the
// whole target; vUV runs 0..1 across it.
extern const char* const GL_FULL_SCREEN_VERTEX;

// The fragment stage of the GUI's and the UI's quads: the picture at vUV tinted by the vertex colour vColor.
extern const char* const GL_TINTED_TEXTURE_FRAGMENT;

}  // namespace engine
