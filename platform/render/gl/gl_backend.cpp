#include "platform/render/gl/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/render/gl/gl_context.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_util.h"
#include "platform/render/gl/interface_dims.h"
#include "platform/render/mipmaps.h"

namespace fr {

namespace {

// How often unused GPU copies are looked for, and how long a copy nothing
// has drawn and no switched-on renderer holds is kept (a zone switched off
// frees its meshes and textures after this; culled objects keep theirs;
// a mesh that let go of its own copy keeps this one while it lives).
constexpr uint64_t kSweepEveryFrames = 120;
constexpr uint64_t kEvictAfterFrames = 300;
// How bright the lamps' glow is added over the picture.
constexpr float kBloomStrength = 2.5f;
// On a software rasterizer, the draws handed to its threads at a time: they
// rasterize one batch while the main thread works out the next batch's
// vertices and bins its triangles, where one flush at the end of the pass
// leaves them idle until then. (A GPU starts on its own; nothing is flushed early.)
constexpr int kDrawsPerFlush = 16;

// Uploads PIXELS (W x H, CHANNELS bytes a texel, FORMAT) with every smaller
// level made on the CPU (see mipmaps.h) into the bound 2D texture.
void UploadMipmapped(GLint internalFormat, GLenum format, int w, int h, int channels, const uint8_t* pixels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  MipLevel level;
  for (int n = 1; w > 1 || h > 1; ++n) {
    level = HalveImage(n == 1 ? pixels : level.texels.data(), w, h, channels);
    w = level.width;
    h = level.height;
    glTexImage2D(GL_TEXTURE_2D, n, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, level.texels.data());
  }
}

// The cached GPU copy of one mesh. The owner is held weakly so that the cache does not keep a mesh
// alive, and Sweep learns from it when the mesh is gone. version tells MeshFor whether the buffers
// still match the mesh.
struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  uint64_t version = 0;
  uint64_t lastUsed = 0;  // frame
  bool sole = false;      // the mesh dropped its own copy (Mesh::SetGpuOnly): kept while it lives
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  GLenum indexType = GL_UNSIGNED_INT;
};

// Vertices as the GPU keeps them: the position as it is, the normal in ten
// bits an axis, the texture coordinates as floats, and the tint and the
// baked occlusion as four bytes (white, open where the mesh has none): 28
// bytes a vertex in place of 36. Every mesh has this one layout, so the
// software rasterizer builds one vertex program a shader, not one a layout
// (each is tens of milliseconds of compiling at the first start after an
// install).
constexpr size_t kPackedNormalAt = 12, kPackedUvAt = 16, kPackedShadeAt = 24, kPackedStride = 28;

// Each axis becomes a signed ten-bit number in two's complement, x lowest: 1 gives 511 (0x1FF), 0
// gives 0 and -1 gives 0x201. Clamping first keeps a slightly overlong normal from wrapping to the
// opposite sign. The top two bits stay zero.
uint32_t PackNormal(const Vec3& n) {
  auto axis = [](float v) {
    const int q = static_cast<int>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f));
    return static_cast<uint32_t>(q) & 0x3FFu;
  };
  return axis(n.x) | (axis(n.y) << 10) | (axis(n.z) << 20);
}

void PackVertices(const std::vector<MeshVertex>& vertices, const std::vector<CornerTint>& tints,
                  std::vector<uint8_t>& out) {
  const bool tinted = !tints.empty() && tints.size() == vertices.size();
  out.assign(vertices.size() * kPackedStride, 0);
  uint8_t* p = out.data();
  for (size_t k = 0; k < vertices.size(); ++k) {
    const MeshVertex& v = vertices[k];
    std::memcpy(p, &v.position, 12);
    const uint32_t n = PackNormal(v.normal);
    std::memcpy(p + kPackedNormalAt, &n, 4);
    std::memcpy(p + kPackedUvAt, &v.uv, 8);
    static constexpr CornerTint kWhite{255, 255, 255};
    std::memcpy(p + kPackedShadeAt, (tinted ? tints[k] : kWhite).data(), 3);
    p[kPackedShadeAt + 3] = static_cast<uint8_t>(std::lround(std::clamp(v.occlusion, 0.f, 1.f) * 255.f));
    p += kPackedStride;
  }
}

// The cached GPU copy of one texture. Unlike a mesh, a texture has no flag that spares it from
// eviction by age, so TextureFor must be able to upload its pixels again.
struct GpuTexture {
  std::weak_ptr<Texture> owner;
  uint64_t version = 0;
  uint64_t lastUsed = 0;  // frame
  GLuint tex = 0;
};

struct LitProgram {
  GLuint id = 0;
  GLint model, viewProj, lightViewProj, normalMat, color, tex, uvOffset, uvScale, lightDir, lightColor, ambSky,
      ambGround, emissive, emission, shadow, shadowTexel, fogOn, fogColor, fog, worldUv, glow;
  GLint cameraPos, glass, skyTop, skyHorizon, skyGround, sunColor;  // the glossy programs' only
};

// An offscreen image: colour in a renderbuffer, or in a texture to be drawn from.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0, texture = 0;
  int w = 0, h = 0;
};

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }
// An sRGB colour as linear light (squared, as the shaders do).
void SetLinear3(GLint loc, const Color& c) { glUniform3f(loc, c.r * c.r, c.g * c.g, c.b * c.b); }

// A fingerprint of what a shadow map drawn with LIGHT_VIEW_PROJ from CASTERS
// shows: equal fingerprints, the same map.
uint64_t ShadowScene(const Mat4& lightViewProj, const std::vector<DrawItem>& casters) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(&lightViewProj[0][0], sizeof(Mat4));
  // The mesh version is mixed in, so geometry that changed in place counts as a change. The order
  // of the casters counts too: the same casters listed differently cost a redraw.
  for (const DrawItem& item : casters) {
    const Mesh& mesh = **item.mesh;
    const uint64_t id[2] = {mesh.uid(), mesh.version()};
    mix(id, sizeof id);
    mix(&item.model[0][0], sizeof(Mat4));
  }
  return h;
}

// A stretch of one interface draw command's indices: plain shapes (every
// corner on the atlas's white texel) or anything else.
struct UiRun {
  unsigned first, count;  // in indices, from the start of the list's index buffer
  bool solid;
};

// CMD's triangles cut into runs of plain shapes and of the rest, in order
// (the order they overlap in). WHITE outside 0..1 (no atlas): one run.
const std::vector<UiRun>& SplitUiRuns(const ImDrawList& list, const ImDrawCmd& cmd, ImVec2 white,
                                      std::vector<UiRun>& runs) {
  runs.clear();
  const bool noAtlas = white.x < 0.f;
  for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
    bool solid = !noAtlas;
    for (unsigned k = 0; k < 3 && solid; ++k) {
      const ImVec2 uv =
          list.VtxBuffer[static_cast<int>(list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)] + cmd.VtxOffset)].uv;
      solid = uv.x == white.x && uv.y == white.y;
    }
    if (!runs.empty() && runs.back().solid == solid)
      runs.back().count += 3;
    else
      runs.push_back({cmd.IdxOffset + i, 3, solid});
  }
  return runs;
}

class GlBackend final : public RenderBackend {
 public:
  GlBackend(std::shared_ptr<void> context, gl::ContextInfo info, std::unique_ptr<InterfaceLayer> ui)
      : context_(std::move(context)),
        info_(std::move(info)),
        flushEarly_(info_.softwareRasterizer()),
        painter_(std::move(ui)) {}
  bool Init();
  ~GlBackend() override;
  void Draw(const FrameData& frame) override;
  void DrawFrame(const FrameData& frame, GLuint target);
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  bool isNull() const override { return false; }
  int framesWithErrors() const override { return framesWithErrors_; }

 private:
  void EnsureTarget(Target& t, int w, int h, bool withDepth, bool colorTexture = false);
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& tex);
  void Sweep();
  void ShadowPass(const FrameData& frame);
  void DrawCamera(const FrameData& frame, const CameraView& cam, int w, int h);
  void DrawSky(const FrameData& frame, const CameraView& cam);
  // BLENDED: the see-through pass (alpha is the material's); else solid (alpha is the glow).
  void DrawItems(const FrameData& frame, const CameraView& cam, const std::vector<DrawItem>& items, bool blended);
  // The glow of this frame's lamps into bloom_, from the 3D image of SW x SH. False when there is none.
  bool Bloom(int sw, int sh);
  // Draws TEXTURE (on texture unit 0, the active one) over the whole bound
  // target with the program in use, read through FILTER.
  void DrawImage(GLuint texture, GLint filter);
  void DrawEffects(const FrameData& frame, const CameraView& cam);
  // The interface's draw lists for this frame (null: none), its full-window
  // dims folded out of them into DIM (see interface_dims.h).
  ImDrawData* PaintUi(const FrameData& frame, float& dim);
  void DrawUi(const FrameData& frame, ImDrawData* dd);
  // Counts a draw just issued; on a software rasterizer every kDrawsPerFlush-th flushes.
  void Submitted();
  // The drawn shadow map's box reaches ITEM's bounds.
  bool InShadowBox(const DrawItem& item) const;
  std::string OverlayText(const FrameData& frame);

  std::shared_ptr<void> context_;  // first member: released after the GL objects are deleted
  gl::ContextInfo info_;           // desktop OpenGL or ES: the shaders' header
  // The programs for the 3D scene, by shadow mode (none, hard, soft), by
  // surface (kMatte, kGlossy, kUnlit; unlit only without shadows) and by
  // whether the material has a texture; see Lit.
  static constexpr int kMatte = 0, kGlossy = 1, kUnlit = 2;
  LitProgram lits_[3][3][2];
  bool litFailed_[3][3][2] = {};
  const LitProgram* lit_ = nullptr;  // the one drawing now
  int shadowMode_ = 0;               // this camera's
  uint32_t cameraSet_ = 0;           // a bit a program (its index in lits_): this camera's uniforms set on it
  void SetCameraUniforms(const FrameData& frame, const CameraView& cam, const LitProgram& lit);
  const LitProgram* Lit(int mode, int surface, bool textured);
  // The program a material is drawn with, mirrored or not, receiving shadows or not
  // (matte where the one it wants did not build).
  const LitProgram* ProgramFor(const Material& mat, bool mirrored, bool receiveShadows);
  GLuint depthProg_ = 0, skyProg_ = 0, particleProg_ = 0, uiProg_ = 0, uiSolidProg_ = 0, upscaleProg_ = 0,
         smoothEdgesProg_ = 0;
  // The glow's programs, built the first time something glows (0 until then, or when they did not build).
  GLuint bloomProg_ = 0, smoothEdgesBloomProg_ = 0;
  bool bloomTried_ = false;
  bool glowDrawn_ = false;  // this frame drew a solid surface that glows
  GLint uiProj_ = -1, uiSolidProj_ = -1;
  ImVec2 uiWhiteUv_{-1.f, -1.f};  // where the font atlas keeps its white texel
  GLint depthMvp_ = -1;
  GLuint emptyVao_ = 0, fxVao_ = 0, fxVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  GLuint whiteTex_ = 0, fontTex_ = 0, cloudTex_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  Mat4 lightViewProj_{1.f};  // the one the shadow map was drawn with
  // The box the map was drawn over, in the light's view: centre and half sizes.
  Mat4 lightView_{1.f};
  Vec3 shadowBoxCenter_{0.f};
  float shadowBoxHalfWidth_ = 0.f, shadowBoxHalfDepth_ = 0.f;
  const bool flushEarly_;  // a software rasterizer (see kDrawsPerFlush)
  int sinceFlush_ = 0;     // draws since the last flush
  bool shadowsReady_ = false;
  uint64_t shadowDrawnFrame_ = 0;  // 0: the map holds nothing yet
  uint64_t shadowScene_ = 0;       // what the map was drawn from (see ShadowScene)
  Target scene_, smoothed_,
      readback_;  // the 3D image, it with its edges smoothed; the window's image redrawn for ReadPixels
  Target bloom_;  // the glow at a quarter of the 3D image's width and height
  const FrameData* last_ = nullptr;  // the renderer's frame, alive as long as the renderer
  bool frontFaceMirrored_ = false;   // the winding DrawItems set last (see there)
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  uint64_t frames_ = 0;
  float smoothedDt_ = 1.f / 60.f;
  float cloudDrift_ = 0.f;
  int framesWithErrors_ = 0;
  std::vector<GLenum> errorsLogged_;  // the clouds' offset on their plane, in tiles
  float overlayTimer_ = 0.f;
  std::string overlay_;
  std::unique_ptr<InterfaceLayer> painter_;  // may be null: no interface
  std::vector<float> fxScratch_;
  std::vector<uint32_t> uiIndices_;
  std::vector<UiRun> uiRuns_;
  std::vector<uint8_t> packScratch_;
};

bool GlBackend::Init() {
  using namespace gl::shaders;
  depthProg_ = gl::BuildProgram(info_, "depth", kDepthVertex, kDepthFragment);
  skyProg_ = gl::BuildProgram(info_, "sky", kSkyVertex, kSkyFragment);
  particleProg_ = gl::BuildProgram(info_, "particles", kParticleVertex, kParticleFragment);
  uiProg_ = gl::BuildProgram(info_, "interface", kUiVertex, kUiFragment);
  uiSolidProg_ = gl::BuildProgram(info_, "interface shapes", kUiVertex, kUiSolidFragment);
  upscaleProg_ = gl::BuildProgram(info_, "upscale", kUpscaleVertex, kUpscaleFragment);
  smoothEdgesProg_ = gl::BuildProgram(info_, "smooth edges", kUpscaleVertex, kSmoothEdgesFragment);
  if (!depthProg_ || !skyProg_ || !particleProg_ || !uiProg_ || !uiSolidProg_ || !upscaleProg_ || !smoothEdgesProg_)
    return false;
  uiProj_ = gl::Uniform(uiProg_, "uProj");
  uiSolidProj_ = gl::Uniform(uiSolidProg_, "uProj");
  if (!Lit(0, kMatte, false)) return false;
  depthMvp_ = gl::Uniform(depthProg_, "uMvp");

  glGenVertexArrays(1, &emptyVao_);
  // Effects: position, uv, colour per vertex, rebuilt every frame.
  glGenVertexArrays(1, &fxVao_);
  glGenBuffers(1, &fxVbo_);
  glBindVertexArray(fxVao_);
  glBindBuffer(GL_ARRAY_BUFFER, fxVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(5 * sizeof(float)));
  // Interface: Dear ImGui's vertex layout.
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The sky's cloud cover: painted small, filtered, repeating.
  {
    constexpr int kCloudSize = 128;
    const std::vector<uint8_t> rgba = PaintClouds(kCloudSize);
    std::vector<uint8_t> grey(rgba.size() / 4);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = rgba[i * 4];
    glGenTextures(1, &cloudTex_);
    glBindTexture(GL_TEXTURE_2D, cloudTex_);
    UploadMipmapped(GL_R8, GL_RED, kCloudSize, kCloudSize, 1, grey.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }

  if (!painter_) return glGetError() == GL_NO_ERROR;
  // The glyphs as one coverage byte a texel, read as white with that alpha;
  // the atlas's own copy is dropped once uploaded (a quarter of the memory of RGBA, twice over).
  unsigned char* px = nullptr;
  int fw = 0, fh = 0;
  painter_->fonts().GetTexDataAsAlpha8(&px, &fw, &fh);
  glGenTextures(1, &fontTex_);
  glBindTexture(GL_TEXTURE_2D, fontTex_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fw, fh, 0, GL_RED, GL_UNSIGNED_BYTE, px);
  painter_->SetFontTexture(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTex_)));
  uiWhiteUv_ = painter_->fonts().TexUvWhitePixel;
  painter_->fonts().ClearTexData();
  glBindTexture(GL_TEXTURE_2D, 0);
  return glGetError() == GL_NO_ERROR;
}

// The scene program for shadow MODE, SURFACE and TEXTURED, built on first
// use (each costs the software rasterizer's compiler a fair part of a frame,
// and a scene at one quality level needs a few of them). Null when it does
// not build.
const LitProgram* GlBackend::Lit(int mode, int surface, bool textured) {
  if (surface == kUnlit) mode = 0;
  LitProgram& lit = lits_[mode][surface][textured ? 1 : 0];
  if (lit.id) return &lit;
  bool& failed = litFailed_[mode][surface][textured ? 1 : 0];
  if (failed) return nullptr;
  using namespace gl::shaders;
  const std::string define = "#define SHADOW_MODE " + std::to_string(mode) + "\n#define GLOSS " +
                             std::to_string(surface == kGlossy ? 1 : 0) + "\n#define UNLIT " +
                             std::to_string(surface == kUnlit ? 1 : 0) + "\n#define HAS_TEX " +
                             std::to_string(textured ? 1 : 0) + "\n";
  static constexpr const char* kNames[] = {"lit", "lit glossy", "unlit"};
  lit.id = gl::BuildProgram(info_, kNames[surface], (define + kLitVertex).c_str(), (define + kLitFragment).c_str());
  if (!lit.id) {
    failed = true;
    return nullptr;
  }
  const GLuint p = lit.id;
  lit.model = gl::Uniform(p, "uModel");
  lit.viewProj = gl::Uniform(p, "uViewProj");
  lit.lightViewProj = gl::Uniform(p, "uLightViewProj");
  lit.normalMat = gl::Uniform(p, "uNormalMat");
  lit.color = gl::Uniform(p, "uColor");
  lit.tex = gl::Uniform(p, "uTex");
  lit.uvOffset = gl::Uniform(p, "uUvOffset");
  lit.uvScale = gl::Uniform(p, "uUvScale");
  lit.lightDir = gl::Uniform(p, "uLightDir");
  lit.lightColor = gl::Uniform(p, "uLightColor");
  lit.ambSky = gl::Uniform(p, "uAmbSky");
  lit.ambGround = gl::Uniform(p, "uAmbGround");
  lit.emissive = gl::Uniform(p, "uEmissive");
  lit.emission = gl::Uniform(p, "uEmission");
  lit.shadow = gl::Uniform(p, "uShadow");
  lit.shadowTexel = gl::Uniform(p, "uShadowTexel");
  lit.fogOn = gl::Uniform(p, "uFogOn");
  lit.fogColor = gl::Uniform(p, "uFogColor");
  lit.fog = gl::Uniform(p, "uFog");
  lit.worldUv = gl::Uniform(p, "uWorldUv");
  lit.glow = gl::Uniform(p, "uGlow");
  lit.cameraPos = gl::Uniform(p, "uCameraPos");
  lit.glass = gl::Uniform(p, "uGlass");
  lit.skyTop = gl::Uniform(p, "uSkyTop");
  lit.skyHorizon = gl::Uniform(p, "uSkyHorizon");
  lit.skyGround = gl::Uniform(p, "uSkyGround");
  lit.sunColor = gl::Uniform(p, "uSunColor");
  return &lit;
}

GlBackend::~GlBackend() {
  for (auto& [uid, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [uid, t] : textures_) glDeleteTextures(1, &t.tex);
  for (Target* t : {&scene_, &smoothed_, &readback_, &bloom_}) {
    glDeleteFramebuffers(1, &t->fbo);
    glDeleteRenderbuffers(1, &t->color);
    glDeleteRenderbuffers(1, &t->depth);
    glDeleteTextures(1, &t->texture);
  }
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  glDeleteTextures(1, &whiteTex_);
  glDeleteTextures(1, &cloudTex_);
  glDeleteTextures(1, &fontTex_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &fxVao_);
  glDeleteBuffers(1, &fxVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiIbo_);
  for (auto& byMode : lits_)
    for (auto& bySurface : byMode)
      for (LitProgram& lit : bySurface)
        if (lit.id) glDeleteProgram(lit.id);
  for (GLuint p : {depthProg_, skyProg_, particleProg_, uiProg_, uiSolidProg_, upscaleProg_, smoothEdgesProg_,
                   bloomProg_, smoothEdgesBloomProg_})
    if (p) glDeleteProgram(p);
}

void GlBackend::EnsureTarget(Target& t, int w, int h, bool withDepth, bool colorTexture) {
  // Returns without binding anything when the size already fits, so callers must bind the
  // framebuffer themselves. The first call on a target also fixes withDepth and colorTexture,
  // since the names are generated only then; later calls must repeat the same choice.
  if (t.fbo && t.w == w && t.h == h) return;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    if (colorTexture)
      glGenTextures(1, &t.texture);
    else
      glGenRenderbuffers(1, &t.color);
    if (withDepth) glGenRenderbuffers(1, &t.depth);
  }
  t.w = w;
  t.h = h;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (colorTexture) {
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  } else {
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  }
  if (withDepth) {
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Renderer: offscreen image " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

GpuMesh* GlBackend::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh->uid()];
  g.lastUsed = frames_;
  if (g.vao && g.version == mesh->version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    g.owner = mesh;
  }
  if (mesh->vertices().empty() && mesh->vertexCount() != 0)
    Log::Error("Renderer: mesh " + std::to_string(mesh->uid()) +
               " let go of its vertices for another renderer's copy and is drawn empty here; "
               "leave SetGpuOnly off for meshes more than one window draws");
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  PackVertices(mesh->vertices(), mesh->tints(), packScratch_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packScratch_.size()), packScratch_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // 16-bit indices where they reach every vertex: half the memory and reading.
  if (mesh->vertices().size() <= 0xFFFF) {
    std::vector<uint16_t> small(mesh->indices().begin(), mesh->indices().end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)), small.data(),
                 GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_INT;
  }
  constexpr auto stride = static_cast<GLsizei>(kPackedStride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(kPackedNormalAt));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(kPackedUvAt));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(kPackedShadeAt));
  g.count = static_cast<GLsizei>(mesh->indices().size());
  g.version = mesh->version();
  g.sole = mesh->gpuOnly();
  if (g.sole) mesh->DropCpuCopy();
  if (packScratch_.capacity() > (1u << 20)) std::vector<uint8_t>().swap(packScratch_);
  return &g;
}

GLuint GlBackend::TextureFor(const std::shared_ptr<Texture>& tex) {
  GpuTexture& g = textures_[tex->uid()];
  g.lastUsed = frames_;
  if (g.tex && g.version == tex->version()) return g.tex;
  if (!g.tex) {
    glGenTextures(1, &g.tex);
    g.owner = tex;
  }
  glBindTexture(GL_TEXTURE_2D, g.tex);
  UploadMipmapped(GL_RGBA8, GL_RGBA, tex->width(), tex->height(), 4, tex->pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  tex->blendMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = tex->version();
  return g.tex;
}

void GlBackend::Sweep() {
  // What switched-on renderers hold stays, drawn lately or not.
  if (RenderSystem* rs = RenderSystem::Find()) {
    for (const MeshRenderer* r : rs->renderers().items) {
      if (r->mesh)
        if (auto it = meshes_.find(r->mesh->uid()); it != meshes_.end()) it->second.lastUsed = frames_;
      if (r->sharedMaterial && r->sharedMaterial->mainTexture)
        if (auto it = textures_.find(r->sharedMaterial->mainTexture->uid()); it != textures_.end())
          it->second.lastUsed = frames_;
    }
  }
  // The limit is added on the left and not subtracted on the right: frames_ - 300 is unsigned and
  // would wrap round in the first 300 frames.
  auto unused = [&](uint64_t lastUsed) { return lastUsed + kEvictAfterFrames < frames_; };
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // An expired owner frees the entry even when it was drawn lately or is sole; otherwise the age
    // decides. erase returns the next entry, so the loop advances by itself only when nothing was
    // removed.
    if (it->second.owner.expired() || (!it->second.sole && unused(it->second.lastUsed))) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired() || unused(it->second.lastUsed)) {
      glDeleteTextures(1, &it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlBackend::ShadowPass(const FrameData& frame) {
  shadowsReady_ = false;
  const int size = frame.quality.shadowMapSize;
  if (!frame.hasLight || !frame.lightShadows || size <= 0 || frame.cameras.empty()) return;
  if (shadowSize_ != size) {
    if (!shadowTex_) {
      glGenTextures(1, &shadowTex_);
      glGenFramebuffers(1, &shadowFbo_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
    shadowDrawnFrame_ = 0;
  }
  // An orthographic box around the near part of the first view, snapped to
  // whole shadow texels so edges do not crawl as the camera moves.
  const float radius = frame.quality.shadowDistance * 0.6f;
  const Vec3 dir = frame.lightDirection;
  const Vec3 up = std::abs(dir.y) > 0.95f ? Vec3{0.f, 0.f, 1.f} : kUp;
  Mat4 lightView = glm::lookAt(Vec3{0.f}, dir, up);
  Vec3 c = Vec3{lightView * Vec4{frame.shadowCenter, 1.f}};
  const float texel = 2.f * radius / static_cast<float>(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const float depthRange = radius * 4.f;
  const Mat4 proj =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - depthRange, -c.z + depthRange);
  const Mat4 lightViewProj = proj * lightView;

  // The map is drawn again only when what it shows changed (the light's box,
  // a caster moved), and then at most every other frame: a shadow one frame
  // behind its car does not show, and the pass is a fair part of the frame.
  const uint64_t scene = ShadowScene(lightViewProj, frame.shadowCasters);
  if (shadowDrawnFrame_ != 0 && (scene == shadowScene_ || frames_ < shadowDrawnFrame_ + 2)) {
    shadowsReady_ = true;
    return;
  }
  shadowScene_ = scene;
  shadowDrawnFrame_ = frames_;
  lightViewProj_ = lightViewProj;
  lightView_ = lightView;
  shadowBoxCenter_ = c;
  shadowBoxHalfWidth_ = radius;
  shadowBoxHalfDepth_ = depthRange;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  glDisable(GL_CULL_FACE);
  glUseProgram(depthProg_);
  for (const DrawItem& item : frame.shadowCasters) {
    // Only what reaches into the light's box; the rest would be clipped away.
    if (!InShadowBox(item)) continue;
    GpuMesh* m = MeshFor(*item.mesh);
    const Mat4 mvp = lightViewProj_ * item.model;
    glUniformMatrix4fv(depthMvp_, 1, GL_FALSE, &mvp[0][0]);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->count, m->indexType, nullptr);
    Submitted();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowsReady_ = true;
}

bool GlBackend::InShadowBox(const DrawItem& item) const {
  const Vec3 lc{lightView_ * Vec4{item.center, 1.f}};
  return std::abs(lc.x - shadowBoxCenter_.x) <= shadowBoxHalfWidth_ + item.radius &&
         std::abs(lc.y - shadowBoxCenter_.y) <= shadowBoxHalfWidth_ + item.radius &&
         std::abs(lc.z - shadowBoxCenter_.z) <= shadowBoxHalfDepth_ + item.radius;
}

void GlBackend::Submitted() {
  if (flushEarly_ && ++sinceFlush_ >= kDrawsPerFlush) {
    glFlush();
    sinceFlush_ = 0;
  }
}

const LitProgram* GlBackend::ProgramFor(const Material& mat, bool mirrored, bool receiveShadows) {
  const bool textured = mat.mainTexture != nullptr;
  if (mat.shader == ShaderKind::Unlit || mat.finish == Finish::Lamp)
    if (const LitProgram* p = Lit(0, kUnlit, textured)) return p;
  const bool glossy = mat.shader != ShaderKind::Unlit && (mat.finish == Finish::Paint || mat.finish == Finish::Glass);
  // A reflection (drawn mirrored under a polished floor) is lit as what it
  // mirrors is, without looking up a shadow at its place below the floor.
  const int mode = mirrored || !receiveShadows ? 0 : shadowMode_;
  if (glossy)
    if (const LitProgram* p = Lit(mode, kGlossy, textured)) return p;
  if (const LitProgram* p = Lit(mode, kMatte, textured)) return p;
  return Lit(0, kMatte, false);
}

void GlBackend::DrawItems(const FrameData& frame, const CameraView& cam, const std::vector<DrawItem>& items,
                          bool blended) {
  const Material fallback;
  const Material* current = nullptr;

  for (const DrawItem& item : items) {
    const Material* mat = item.material ? item.material : &fallback;
    const glm::mat3 linear(item.model);
    // A mirrored object (a reflection, a negative scale) has its triangles
    // wound the other way round: keep its outer faces, not its inner ones.
    const bool mirrored = glm::determinant(linear) < 0.f;
    const LitProgram* want = ProgramFor(*mat, mirrored, item.receiveShadows);
    if (!want) continue;  // logged where it failed to build
    if (want != lit_) {
      lit_ = want;
      current = nullptr;  // the material's uniforms belong to the program
      glUseProgram(lit_->id);
      const uint32_t bit = 1u << static_cast<int>(lit_ - &lits_[0][0][0]);
      if (!(cameraSet_ & bit)) {
        SetCameraUniforms(frame, cam, *lit_);
        cameraSet_ |= bit;
      }
    }
    if (mat != current) {
      current = mat;
      const Color& c = mat->color;
      glUniform4f(lit_->color, c.r * c.r, c.g * c.g, c.b * c.b, c.a);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, mat->mainTexture ? TextureFor(mat->mainTexture) : whiteTex_);
      glUniform1i(lit_->worldUv, mat->mapping == TextureMapping::World ? 1 : 0);
      glUniform2f(lit_->uvOffset, mat->mainTextureOffset.x, mat->mainTextureOffset.y);
      glUniform2f(lit_->uvScale, mat->mainTextureScale.x, mat->mainTextureScale.y);
      if (lit_->glass >= 0) glUniform1i(lit_->glass, mat->finish == Finish::Glass ? 1 : 0);
      const bool emissive = mat->IsKeywordEnabled(kEmissionKeyword);
      glUniform1i(lit_->emissive, emissive ? 1 : 0);
      SetLinear3(lit_->emission, mat->emissionColor);
      const float glow = std::clamp(std::max(mat->bloom, emissive ? kEmissionBloom : 0.f), 0.f, 1.f);
      glUniform1f(lit_->glow, blended ? -1.f : glow);
      if (!blended && glow > 0.f) glowDrawn_ = true;
    }
    GpuMesh* m = MeshFor(*item.mesh);
    const glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
    if (mirrored != frontFaceMirrored_) {
      frontFaceMirrored_ = mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    glUniformMatrix4fv(lit_->model, 1, GL_FALSE, &item.model[0][0]);
    glUniformMatrix3fv(lit_->normalMat, 1, GL_FALSE, &normalMat[0][0]);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->count, m->indexType, nullptr);
    Submitted();
  }
}

void GlBackend::SetCameraUniforms(const FrameData& frame, const CameraView& cam, const LitProgram& lit) {
  const Mat4 viewProj = cam.projection * cam.view;
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, &lightViewProj_[0][0]);
  glUniform1i(lit.tex, 0);
  glUniform1i(lit.shadow, 1);
  glUniform1f(lit.shadowTexel, shadowSize_ > 0 ? 1.f / static_cast<float>(shadowSize_) : 0.f);
  const Vec3 l = frame.hasLight ? frame.lightDirection : Vec3{0.f, -1.f, 0.f};
  glUniform3f(lit.lightDir, l.x, l.y, l.z);
  const Color lc = frame.hasLight ? frame.lightColor : Color{0.f, 0.f, 0.f, 1.f};
  SetLinear3(lit.lightColor, lc);
  SetLinear3(lit.ambSky, frame.ambientSky);
  SetLinear3(lit.ambGround, frame.ambientGround);
  glUniform1i(lit.fogOn, frame.fog ? 1 : 0);
  SetColor3(lit.fogColor, frame.fogColor);
  glUniform2f(lit.fog, frame.fogStart, frame.fogEnd);
  if (lit.cameraPos >= 0) {
    glUniform3f(lit.cameraPos, cam.position.x, cam.position.y, cam.position.z);
    SetLinear3(lit.skyTop, frame.skyTop);
    SetLinear3(lit.skyHorizon, frame.skyHorizon);
    SetLinear3(lit.skyGround, frame.skyGround);
    SetLinear3(lit.sunColor, lc);
  }
}

void GlBackend::DrawSky(const FrameData& frame, const CameraView& cam) {
  const Material& sky = *frame.sky;
  glUseProgram(skyProg_);
  const Mat4 invProj = glm::inverse(cam.projection);
  const glm::mat3 invViewRot = glm::transpose(glm::mat3(cam.view));
  glUniformMatrix4fv(gl::Uniform(skyProg_, "uInvProj"), 1, GL_FALSE, &invProj[0][0]);
  glUniformMatrix3fv(gl::Uniform(skyProg_, "uInvViewRot"), 1, GL_FALSE, &invViewRot[0][0]);
  SetColor3(gl::Uniform(skyProg_, "uTop"), sky.skyTopColor);
  SetColor3(gl::Uniform(skyProg_, "uHorizon"), sky.skyHorizonColor);
  SetColor3(gl::Uniform(skyProg_, "uBottom"), sky.skyBottomColor);
  const bool hasTex = sky.mainTexture != nullptr;
  glUniform1i(gl::Uniform(skyProg_, "uHasTex"), hasTex ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, hasTex ? TextureFor(sky.mainTexture) : whiteTex_);
  glUniform1i(gl::Uniform(skyProg_, "uTex"), 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, cloudTex_);
  glUniform1i(gl::Uniform(skyProg_, "uClouds"), 2);
  glActiveTexture(GL_TEXTURE0);
  // The clouds drift a metre of their plane in a few seconds.
  const float drift = cloudDrift_;
  glUniform2f(gl::Uniform(skyProg_, "uCloudDrift"), drift, drift * 0.4f);
  glUniform1i(gl::Uniform(skyProg_, "uFogOn"), frame.fog ? 1 : 0);
  SetColor3(gl::Uniform(skyProg_, "uFogColor"), frame.fogColor);
  glUniform1i(gl::Uniform(skyProg_, "uSun"), frame.hasLight ? 1 : 0);
  glUniform3f(gl::Uniform(skyProg_, "uSunDir"), frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
  SetColor3(gl::Uniform(skyProg_, "uSunColor"), frame.lightColor);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void GlBackend::DrawCamera(const FrameData& frame, const CameraView& cam, int w, int h) {
  const int vx = static_cast<int>(cam.rect.x * static_cast<float>(w));
  const int vy = static_cast<int>(cam.rect.y * static_cast<float>(h));
  const int vw = std::max(1, static_cast<int>(cam.rect.z * static_cast<float>(w)));
  const int vh = std::max(1, static_cast<int>(cam.rect.w * static_cast<float>(h)));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  // The sky goes in last, on the far plane, wherever the depth buffer is
  // still clear: it covers every pixel nothing else drew, so no colour clear.
  const bool drawSky = cam.clearFlags == CameraClearFlags::Skybox && frame.sky;
  if (cam.clearFlags == CameraClearFlags::DepthOnly || drawSky) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Color bg =
        cam.clearFlags == CameraClearFlags::Skybox && !frame.sky && frame.fog ? frame.fogColor : cam.background;
    glClearColor(bg.r, bg.g, bg.b, 0.f);  // alpha: no glow
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors X (see Camera::ViewMatrix)
  frontFaceMirrored_ = false;
  shadowMode_ = shadowsReady_ ? (frame.quality.softShadows ? 2 : 1) : 0;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsReady_ ? shadowTex_ : 0);
  if (!Lit(shadowMode_, kMatte, false)) shadowMode_ = 0;  // logged where it failed to build
  lit_ = nullptr;
  cameraSet_ = 0;
  glDisable(GL_BLEND);
  DrawItems(frame, cam, cam.opaque, false);
  if (drawSky) DrawSky(frame, cam);
  if (!cam.transparent.empty()) {
    lit_ = nullptr;  // the sky changed programs
    glEnable(GL_BLEND);
    // The image's alpha keeps the glow of what lies behind.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    DrawItems(frame, cam, cam.transparent, true);
    glDepthMask(GL_TRUE);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  DrawEffects(frame, cam);
}

void GlBackend::DrawEffects(const FrameData& frame, const CameraView& cam) {
  if (frame.particles.empty() && frame.trails.empty() && frame.groundMarks.empty()) return;
  const glm::mat3 invView = glm::transpose(glm::mat3(cam.view));
  const Vec3 right = invView[0], up = invView[1];
  const Mat4 viewProj = cam.projection * cam.view;
  glUseProgram(particleProg_);
  glUniformMatrix4fv(gl::Uniform(particleProg_, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  const GLint ribbon = gl::Uniform(particleProg_, "uRibbon");
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(fxVao_);
  glBindBuffer(GL_ARRAY_BUFFER, fxVbo_);
  auto push = [&](const Vec3& p, float u, float v, const Color& c) {
    fxScratch_.insert(fxScratch_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
  };
  auto flush = [&](bool additive, bool isRibbon) {
    if (fxScratch_.empty()) return;
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // no glow
    glUniform1i(ribbon, isRibbon ? 1 : 0);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fxScratch_.size() * sizeof(float)), fxScratch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(fxScratch_.size() / 9));
    fxScratch_.clear();
  };
  if (!frame.groundMarks.empty()) {
    // Marks on the road: blended over it, pulled toward the camera in depth so
    // they never fight the surface they lie on.
    for (const GroundMarkVertex& v : frame.groundMarks) push(v.position, v.across, 0.5f, v.color);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.f, -4.f);
    flush(false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  for (const ParticleBatch& b : frame.particles) {
    for (const ParticleVertex& p : b.points) {
      const float hs = p.size * 0.5f;
      const Vec3 r = right * hs, u = up * hs;
      const Vec3 a = p.position - r - u, bb = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
      push(a, 0, 0, p.color);
      push(bb, 1, 0, p.color);
      push(c, 1, 1, p.color);
      push(a, 0, 0, p.color);
      push(c, 1, 1, p.color);
      push(d, 0, 1, p.color);
    }
    flush(b.additive, false);
  }
  for (const TrailStrip& s : frame.trails) {
    for (size_t i = 0; i + 1 < s.points.size(); ++i) {
      const ParticleVertex& p0 = s.points[i];
      const ParticleVertex& p1 = s.points[i + 1];
      const Vec3 along = p1.position - p0.position;
      Vec3 side0 = glm::cross(along, cam.position - p0.position);
      Vec3 side1 = glm::cross(along, cam.position - p1.position);
      if (glm::length(side0) < 1e-6f || glm::length(side1) < 1e-6f) continue;
      side0 = glm::normalize(side0) * (p0.size * 0.5f);
      side1 = glm::normalize(side1) * (p1.size * 0.5f);
      push(p0.position - side0, 0, 0, p0.color);
      push(p0.position + side0, 1, 0, p0.color);
      push(p1.position + side1, 1, 1, p1.color);
      push(p0.position - side0, 0, 0, p0.color);
      push(p1.position + side1, 1, 1, p1.color);
      push(p1.position - side1, 0, 1, p1.color);
    }
    flush(s.additive, true);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

std::string GlBackend::OverlayText(const FrameData& frame) {
  const float dt = std::max(frame.unscaledDeltaTime, 1e-4f);
  smoothedDt_ += (dt - smoothedDt_) * 0.1f;
  overlayTimer_ -= dt;
  if (overlayTimer_ <= 0.f || overlay_.empty()) {
    overlayTimer_ = 0.25f;
    RenderSystem* rs = RenderSystem::Find();
    char buf[256];
    std::snprintf(
        buf, sizeof buf, "%.1f FPS  %.2f ms\nquality %s  objects %d  particles %d", 1.f / smoothedDt_,
        smoothedDt_ * 1000.f,
        QualitySettings::names().empty()
            ? "?"
            : QualitySettings::names()[static_cast<size_t>(frame.qualityLevel) % QualitySettings::names().size()]
                  .c_str(),
        rs ? rs->stats().objectsDrawn : 0, rs ? rs->stats().particles : 0);
    overlay_ = buf;
  }
  return overlay_;
}

ImDrawData* GlBackend::PaintUi(const FrameData& frame, float& dim) {
  dim = 0.f;
  if (!painter_) return nullptr;
  const std::string overlay = frame.statsOverlay ? OverlayText(frame) : std::string();
  ImDrawData* dd = painter_->Paint(
      {static_cast<float>(frame.width), static_cast<float>(frame.height)}, frame.unscaledDeltaTime,
      [this](const std::shared_ptr<Texture>& t) {
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(TextureFor(t)));
      },
      overlay);
  if (!dd || dd->CmdListsCount == 0) return nullptr;
  if (fontTex_)
    dim = gl::FoldFullWindowDims(*dd, reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTex_)), uiWhiteUv_);
  return dd;
}

void GlBackend::DrawUi(const FrameData& frame, ImDrawData* dd) {
  if (!dd) return;
  glViewport(0, 0, frame.width, frame.height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  const float L = dd->DisplayPos.x, R = dd->DisplayPos.x + dd->DisplaySize.x;
  const float T = dd->DisplayPos.y, B = dd->DisplayPos.y + dd->DisplaySize.y;
  const Mat4 proj = glm::ortho(L, R, B, T);
  glUseProgram(uiSolidProg_);
  glUniformMatrix4fv(uiSolidProj_, 1, GL_FALSE, &proj[0][0]);
  glUseProgram(uiProg_);
  glUniformMatrix4fv(uiProj_, 1, GL_FALSE, &proj[0][0]);
  glUniform1i(gl::Uniform(uiProg_, "uTex"), 0);
  GLuint program = uiProg_;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  for (int n = 0; n < dd->CmdListsCount; ++n) {
    const ImDrawList* cl = dd->CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(cl->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 cl->VtxBuffer.Data, GL_STREAM_DRAW);
    // 32-bit indices with each command's vertex offset folded in: OpenGL ES 3.0
    // has no base-vertex draw, and long lists pass 65536 vertices.
    uiIndices_.resize(static_cast<size_t>(cl->IdxBuffer.Size));
    for (int c = 0; c < cl->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = cl->CmdBuffer[c];
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const size_t k = cmd.IdxOffset + i;
        if (k < uiIndices_.size())
          uiIndices_[k] = static_cast<uint32_t>(cl->IdxBuffer[static_cast<int>(k)]) + cmd.VtxOffset;
      }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndices_.size() * sizeof(uint32_t)),
                 uiIndices_.data(), GL_STREAM_DRAW);
    for (int c = 0; c < cl->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = cl->CmdBuffer[c];
      if (cmd.UserCallback) continue;
      const float x0 = cmd.ClipRect.x - L, y0 = cmd.ClipRect.y - T, x1 = cmd.ClipRect.z - L, y1 = cmd.ClipRect.w - T;
      if (x1 <= x0 || y1 <= y0) continue;
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(frame.height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      const auto tex = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID()));
      glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTex_);
      // Runs of plain shapes and of text, in their order, each with its own program.
      const bool atlas = tex == fontTex_ && fontTex_ != 0;
      for (const UiRun& run : SplitUiRuns(*cl, cmd, atlas ? uiWhiteUv_ : ImVec2{-1.f, -1.f}, uiRuns_)) {
        const GLuint want = run.solid ? uiSolidProg_ : uiProg_;
        if (want != program) glUseProgram(program = want);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<intptr_t>(run.first * sizeof(uint32_t))));
      }
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlBackend::Draw(const FrameData& frame) {
  ++frames_;
  cloudDrift_ = std::fmod(cloudDrift_ + std::min(frame.unscaledDeltaTime, 0.1f) * 0.0015f, 1.f);
  if (frames_ % kSweepEveryFrames == 0) Sweep();
  last_ = &frame;
  DrawFrame(frame, 0);
  bool any = false;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    any = true;
    if (std::find(errorsLogged_.begin(), errorsLogged_.end(), e) != errorsLogged_.end()) continue;
    errorsLogged_.push_back(e);
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
    Log::Error(std::string("Renderer: OpenGL reported error ") + code + " drawing a frame (logged once)");
  }
  if (any) ++framesWithErrors_;
}

void GlBackend::DrawFrame(const FrameData& frame, GLuint target) {
  const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
  const float scale = frame.quality.renderScale;
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  EnsureTarget(scene_, sw, sh, true, true);

  ShadowPass(frame);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glowDrawn_ = false;
  if (frame.cameras.empty()) {
    glViewport(0, 0, sw, sh);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraView& cam : frame.cameras) DrawCamera(frame, cam, sw, sh);

  // Scale the 3D image up straight into TARGET, then paint the interface over it at full size.
  // (One textured triangle: on the software rasterizer this is much cheaper than a framebuffer blit.)
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  GLuint image = scene_.texture;
  if (frame.quality.smoothEdges && frames_ > 1) {
    // The edges smoothed at the 3D image's own size, into a second image,
    // with the lamps' glow added where there is one: from the second frame
    // on, so the first picture waits for none of their programs (each one
    // tens of milliseconds of compiling when the driver's shader cache is empty).
    const bool glow = frame.quality.bloom && glowDrawn_ && Bloom(sw, sh);
    const GLuint program = glow ? smoothEdgesBloomProg_ : smoothEdgesProg_;
    EnsureTarget(smoothed_, sw, sh, false, true);
    glBindFramebuffer(GL_FRAMEBUFFER, smoothed_.fbo);
    glViewport(0, 0, sw, sh);
    glUseProgram(program);
    glUniform1i(gl::Uniform(program, "uImage"), 0);
    glUniform2f(gl::Uniform(program, "uTexel"), 1.f / static_cast<float>(sw), 1.f / static_cast<float>(sh));
    if (glow) {
      glUniform1i(gl::Uniform(program, "uBloom"), 1);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, bloom_.texture);
      glActiveTexture(GL_TEXTURE0);
    }
    DrawImage(scene_.texture, GL_LINEAR);
    image = smoothed_.texture;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, w, h);
  }
  // The interface's full-window dims darken the picture as it is copied up.
  float dim = 0.f;
  ImDrawData* ui = PaintUi(frame, dim);
  glUseProgram(upscaleProg_);
  glUniform1i(gl::Uniform(upscaleProg_, "uImage"), 0);
  glUniform1f(gl::Uniform(upscaleProg_, "uDim"), dim);
  DrawImage(image, (sw == w && sh == h) || !frame.quality.smoothUpscale ? GL_NEAREST : GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  DrawUi(frame, ui);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawImage(GLuint texture, GLint filter) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool GlBackend::Bloom(int sw, int sh) {
  if (!bloomTried_) {
    bloomTried_ = true;
    using namespace gl::shaders;
    bloomProg_ = gl::BuildProgram(info_, "glow", kUpscaleVertex, kBloomFragment);
    smoothEdgesBloomProg_ = gl::BuildProgram(info_, "smooth edges with glow", kUpscaleVertex,
                                             (std::string("#define BLOOM 1\n") + kSmoothEdgesFragment).c_str());
  }
  if (!bloomProg_ || !smoothEdgesBloomProg_) return false;  // logged where they failed
  const int qw = std::max(1, sw / 4), qh = std::max(1, sh / 4);
  EnsureTarget(bloom_, qw, qh, false, true);
  glBindFramebuffer(GL_FRAMEBUFFER, bloom_.fbo);
  glViewport(0, 0, qw, qh);
  glUseProgram(bloomProg_);
  glUniform1i(gl::Uniform(bloomProg_, "uImage"), 0);
  glUniform2f(gl::Uniform(bloomProg_, "uTexel"), 1.f / static_cast<float>(sw), 1.f / static_cast<float>(sh));
  glUniform1f(gl::Uniform(bloomProg_, "uStrength"), kBloomStrength);
  glActiveTexture(GL_TEXTURE0);
  DrawImage(scene_.texture, GL_LINEAR);
  // Read filtered where it is added.
  glBindTexture(GL_TEXTURE_2D, bloom_.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

bool GlBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!last_ || frames_ == 0) return false;
  // The window's image is gone once shown, so the last frame is drawn once
  // more into an offscreen image of its own and read from there.
  const int w = std::max(last_->width, 1), h = std::max(last_->height, 1);
  EnsureTarget(readback_, w, h, false);
  DrawFrame(*last_, readback_.fbo);
  width = w;
  height = h;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readback_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL reads bottom row first; images are top row first.
  rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(height - 1 - y) * row,
                row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window shows no transparency
  return true;
}

}  // namespace

std::unique_ptr<RenderBackend> MakeGlBackend(std::shared_ptr<void> context, std::unique_ptr<InterfaceLayer> ui) {
  gl::ContextInfo info = gl::ReadCurrentContext();
  const std::string described = info.Describe();
  auto b = std::make_unique<GlBackend>(std::move(context), std::move(info), std::move(ui));
  if (!b->Init()) {
    Log::Error("Renderer: the OpenGL context (" + described +
               ") lacks what the renderer needs (OpenGL 3.3 core or OpenGL ES 3.0)");
    return nullptr;
  }
  return b;
}

}  // namespace fr
