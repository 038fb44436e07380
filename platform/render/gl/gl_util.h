// Small OpenGL helpers for the renderer's own use: shader programs and
// uniform lookup. Needs a current OpenGL 3.3 core context. Render thread
// (the main thread) only.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace fr::gl {

// Compiles and links a program; on failure logs the compiler's words and returns 0.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);
GLint Uniform(GLuint program, const char* name);

// The version line our shaders start with: desktop 3.3 core, written to the
// subset OpenGL ES 3.0 also has.
inline constexpr const char* kShaderHeader = "#version 330 core\n";

}  // namespace fr::gl
