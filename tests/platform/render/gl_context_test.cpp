// Reading what kind of OpenGL context the driver gave from its own words,
// and the shader header each kind gets.
#include <gtest/gtest.h>

#include <utility>

#include "platform/render/gl/gl_context.h"

namespace fr::gl {
namespace {

TEST(GlContextInfo, TheVersionTextSaysTheKindAndVersion) {
  struct Case {
    const char* version;
    bool es;
    int major, minor;
  };
  // The number is looked for after the ES prefix, including the "-CM" form. A major without a
  // minor counts as unreadable, so "OpenGL ES 3." gives 0.0 and not 3.0, while es stays true
  // because the prefix alone decides it. The twenty-digit major does not fit an int and also ends
  // as 0.0.
  const Case cases[] = {
      {"4.5 (Core Profile) Mesa 22.3.6", false, 4, 5},
      {"3.3.0 NVIDIA 535.54", false, 3, 3},
      {"OpenGL ES 3.2 Mesa 22.3.6", true, 3, 2},
      {"OpenGL ES 3.0 V@415.0 (GIT@663be55)", true, 3, 0},
      {"OpenGL ES-CM 1.1 Mesa", true, 1, 1},
      // Unreadable: no version, so the window refuses the context.
      {"", false, 0, 0},
      {"OpenGL ES", true, 0, 0},
      {"OpenGL ES 3", true, 0, 0},
      {"OpenGL ES 3.", true, 0, 0},
      {"banana", false, 0, 0},
      {"99999999999999999999.1", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const ContextInfo info = ParseVersion(c.version);
    EXPECT_EQ(info.es, c.es);
    EXPECT_EQ(info.major, c.major);
    EXPECT_EQ(info.minor, c.minor);
  }
}

TEST(GlContextInfo, EachKindGetsItsHeaderAndALogLineNamingIt) {
  ContextInfo desktop = ParseVersion("4.5 (Core Profile) Mesa 22.3.6");
  desktop.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
  desktop.shadingLanguage = "4.50";
  EXPECT_STREQ(desktop.shaderHeader(), "#version 330 core\n");
  EXPECT_EQ(desktop.Describe(), "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits), GLSL 4.50");

  ContextInfo es = ParseVersion("OpenGL ES 3.2 Mesa 22.3.6");
  es.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
  es.shadingLanguage = "OpenGL ES GLSL ES 3.20";
  // Searching backwards from position 0 can match only at the very start, and GLSL allows nothing
  // but whitespace and comments before the version line.
  EXPECT_EQ(std::string(es.shaderHeader()).rfind("#version 300 es\n", 0), 0u) << "the version line comes first";
  EXPECT_NE(std::string(es.shaderHeader()).find("precision highp sampler2DShadow;"), std::string::npos);
  // The driver's text already says "OpenGL ES GLSL ES 3.20"; Describe drops the leading "OpenGL
  // ES" so the name is not repeated, whereas the bare desktop "4.50" gets "GLSL" put before it.
  EXPECT_EQ(es.Describe(), "OpenGL ES 3.2 Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits), GLSL ES 3.20");

  EXPECT_EQ(ContextInfo{}.Describe(), "no OpenGL context");
}

TEST(GlContextInfo, SoftwareRasterizersAreKnownByTheirRendererName) {
  // The names match inside longer text, as "Google SwiftShader" shows, and an empty renderer
  // counts as not software.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Mali-G78", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [renderer, software] : cases) {
    ContextInfo info;
    info.renderer = renderer;
    EXPECT_EQ(info.softwareRasterizer(), software) << renderer;
  }
}

}  // namespace
}  // namespace fr::gl
