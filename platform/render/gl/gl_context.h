// What the current OpenGL context is: desktop OpenGL or OpenGL ES, its
// version and the names its driver gives. Read once, right after the window
// made its context current; the window logs it and the renderer takes its
// shaders' first lines from it, the one place the two kinds of context differ
// for the renderer. Main thread only, with the context current.
#pragma once

#include <string>

namespace fr::gl {

struct ContextInfo {
  bool es = false;  // OpenGL ES (else desktop OpenGL)
  int major = 0;    // the context's version, e.g. 3.3 or ES 3.2
  int minor = 0;
  std::string version;          // GL_VERSION as the driver says it
  std::string renderer;         // GL_RENDERER
  std::string shadingLanguage;  // GL_SHADING_LANGUAGE_VERSION

  // The driver draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader):
  // its rasterizer threads start only on what was flushed to them, so the
  // renderer hands its work over in pieces as it goes (see GlBackend).
  bool softwareRasterizer() const;
  // One line for the log: "OpenGL ES 3.2 Mesa 22.3.6 on llvmpipe (...), GLSL ES 3.20".
  std::string Describe() const;
  // What every shader source starts with on this context: the version line
  // (desktop 3.3 core, or ES 3.00 with default precisions the shaders may
  // lower for themselves).
  const char* shaderHeader() const;
};

// The current context's description; empty fields when no context is current.
ContextInfo ReadCurrentContext();

// Reads "3.3 (Core Profile) Mesa ..." or "OpenGL ES 3.2 Mesa ..." (GL_VERSION):
// whether it is ES, and the version numbers (0.0 when unreadable).
ContextInfo ParseVersion(const std::string& glVersion);

// The shader headers, written once.
inline constexpr const char* kDesktopShaderHeader = "#version 330 core\n";
inline constexpr const char* kEsShaderHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace fr::gl
