/*
 * Turns a pair of GLSL sources into a linked program. Each stage is compiled with the context's
 * header in front, then both are linked, and a failure at either step is logged under the
 * program's name and comes back as 0 with its GL objects deleted.
 */
#include "platform/render/gl/gl_util.h"

#include <vector>

#include "platform/engine/log.h"

namespace fr::gl {

namespace {

GLuint Compile(const char* header, const char* name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  const char* parts[2] = {header, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The length counts the closing zero and may be 0 when the driver has nothing to say; one
    // zeroed char at least keeps log.data() a valid empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(std::string("Shader '") + name + "' did not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const ContextInfo& context, const char* name, const char* vertexSource,
                    const char* fragmentSource) {
  GLuint vs = Compile(context.shaderHeader(), name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(context.shaderHeader(), name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so one build logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Log::Error(std::string("Shader '") + name + "' did not link: " + log.data());
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Gives -1 for a uniform the program does not use, such as one compiled out by its variant;
// glUniform calls ignore that location.
GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace fr::gl
