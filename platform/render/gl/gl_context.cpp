/*
 * Turns the driver's identification strings into a ContextInfo and answers questions from it.
 * ReadCurrentContext queries OpenGL and passes the version text through ParseVersion, which needs
 * no context. The other methods work only on the stored fields.
 */
#include "platform/render/gl/gl_context.h"

#include <epoxy/gl.h>

#include <cctype>
#include <cstring>

namespace fr::gl {

namespace {

std::string GlString(GLenum name) {
  // A null result becomes empty text, because building a std::string from null is undefined.
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? std::string(s) : std::string();
}

}  // namespace

ContextInfo ParseVersion(const std::string& glVersion) {
  ContextInfo info;
  info.version = glVersion;
  constexpr const char* kEsPrefix = "OpenGL ES";
  size_t at = 0;
  if (glVersion.rfind(kEsPrefix, 0) == 0) {
    info.es = true;
    at = std::strlen(kEsPrefix);
    // "OpenGL ES-CM 1.1" and the like: skip to the number.
    while (at < glVersion.size() && !std::isdigit(static_cast<unsigned char>(glVersion[at]))) ++at;
  }
  int major = 0, minor = 0;
  size_t i = at;
  // The bound of 100 stops int overflow: "1234.5" leaves off at 123, finds '4' instead of a dot
  // and stays 0.0.
  while (i < glVersion.size() && std::isdigit(static_cast<unsigned char>(glVersion[i])) && major < 100)
    major = major * 10 + (glVersion[i++] - '0');
  // Early returns keep es and the raw text; the numbers are stored only once both are read, so
  // "3." gives 0.0, not 3.0.
  if (i == at || i >= glVersion.size() || glVersion[i] != '.') return info;
  const size_t minorAt = ++i;
  // Ends at the first non-digit, so "4.6.0" gives 4 and 6.
  while (i < glVersion.size() && std::isdigit(static_cast<unsigned char>(glVersion[i])) && minor < 100)
    minor = minor * 10 + (glVersion[i++] - '0');
  if (i == minorAt) return info;
  info.major = major;
  info.minor = minor;
  return info;
}

ContextInfo ReadCurrentContext() {
  ContextInfo info = ParseVersion(GlString(GL_VERSION));
  info.renderer = GlString(GL_RENDERER);
  info.shadingLanguage = GlString(GL_SHADING_LANGUAGE_VERSION);
  return info;
}

std::string ContextInfo::Describe() const {
  std::string line = version.empty() ? std::string("no OpenGL context") : version;
  // Desktop drivers leave "OpenGL" out of their version text.
  if (!es && !version.empty()) line = "OpenGL " + line;
  if (!renderer.empty()) line += " on " + renderer;
  if (!shadingLanguage.empty()) {
    // ES drivers say "OpenGL ES GLSL ES 3.20"; desktop ones just "3.30".
    const std::string glsl = shadingLanguage.rfind("OpenGL ES ", 0) == 0 ? shadingLanguage.substr(10) : shadingLanguage;
    // "OpenGL ES GLSL ES 3.20" has already lost its first 10 characters and keeps its own GLSL;
    // "3.30" becomes "GLSL 3.30".
    line += ", " + (glsl.rfind("GLSL", 0) == 0 ? glsl : "GLSL " + glsl);
  }
  return line;
}

bool ContextInfo::softwareRasterizer() const {
  // A case-sensitive substring match, since drivers add details around the name.
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

const char* ContextInfo::shaderHeader() const { return es ? kEsShaderHeader : kDesktopShaderHeader; }

}  // namespace fr::gl
