// Small OpenGL helpers for the renderer's own use: shader programs and
// uniform lookup. Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context.
// Render thread (the main thread) only.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/render/gl/gl_context.h"

namespace fr::gl {

// Compiles and links a program for CONTEXT (its shader header goes first);
// on failure logs the compiler's words and returns 0.
GLuint BuildProgram(const ContextInfo& context, const char* name, const char* vertexSource, const char* fragmentSource);
GLint Uniform(GLuint program, const char* name);

}  // namespace fr::gl
