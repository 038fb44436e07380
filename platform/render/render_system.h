// The renderer: every frame (EngineSystem::Render) it gathers the enabled
// cameras, renderers, particle effects and trails of the loaded scenes,
// culls them against each camera's view and draw distance, and hands the
// result to its backend: OpenGL in the window, a null backend headless that
// only counts. The interface (ui.h) is drawn on top by the same backend.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/skid_marks.h"
#include "platform/render/surface_textures.h"

namespace fr {

// What the last frame drew; the same headless and windowed.
struct RenderStats {
  int cameras = 0;
  int objectsDrawn = 0;   // renderer draws summed over cameras
  int objectsCulled = 0;  // outside a view or past the draw distance
  int shadowCasters = 0;
  int particles = 0;
  int trails = 0;
  int skidMarks = 0;  // segments drawn
  int triangles = 0;
  int qualityLevel = 0;
  float renderScale = 1.f;
  bool shadows = false;
  float drawDistance = 0.f;
  // Object ids of the renderers drawn, for tests (first camera only).
  std::vector<ObjectId> drawnIds;
};

// One item the backend draws.
struct DrawItem {
  const std::shared_ptr<Mesh>* mesh = nullptr;  // the renderer's own pointer, valid for the frame
  const Material* material = nullptr;
  Mat4 model{1.f};
  float distance = 0.f;
  bool castShadows = true;
  Vec3 center{0.f};  // bounding sphere in world space
  float radius = 0.f;
  bool receiveShadows = true;
};

struct ParticleVertex {
  Vec3 position{0.f};
  float size = 0.f;
  Color color;
};

struct ParticleBatch {
  std::vector<ParticleVertex> points;
  bool additive = true;
};

// A ribbon as a strip of points with a width and colour each.
struct TrailStrip {
  std::vector<ParticleVertex> points;
  bool additive = true;
};

struct CameraView {
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 position{0.f};
  Vec4 rect{0.f, 0.f, 1.f, 1.f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
  float farPlane = 1000.f;
  std::vector<DrawItem> opaque;       // near to far
  std::vector<DrawItem> transparent;  // far to near
};

struct FrameData {
  int width = 1280;  // window pixels
  int height = 720;
  QualityProfile quality{};
  int qualityLevel = 0;
  const Material* sky = nullptr;
  Color ambientSky, ambientGround;
  Color skyTop, skyHorizon, skyGround;  // what glossy surfaces mirror
  bool fog = false;
  Color fogColor;
  float fogStart = 0.f, fogEnd = 1.f;
  bool hasLight = false;
  Vec3 lightDirection{0.f, -1.f, 0.f};
  Color lightColor;
  bool lightShadows = false;
  std::vector<DrawItem> shadowCasters;
  Vec3 shadowCenter{0.f};
  std::vector<CameraView> cameras;
  std::vector<ParticleBatch> particles;
  std::vector<TrailStrip> trails;
  std::vector<GroundMarkVertex> groundMarks;  // triangles, three corners each
  float unscaledDeltaTime = 0.f;
  bool statsOverlay = false;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws FRAME and the interface into the backend's frame image.
  virtual void Draw(const FrameData& frame) = 0;
  // The last drawn frame as RGBA, top row first. False when there is none.
  virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    (void)width;
    (void)height;
    (void)rgba;
    return false;
  }
  // Shows the frame image in the window (before the buffer swap).
  virtual void Present() {}
  // Frames whose drawing left an OpenGL error behind (each logged once, by kind).
  virtual int framesWithErrors() const { return 0; }
  virtual bool isNull() const { return true; }
};

class RenderSystem : public EngineSystem {
 public:
  // A null BACKEND draws nothing and only counts (headless).
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

  // The renderer of the current engine, or nullptr.
  static RenderSystem* Find();

  void Render() override;

  // The window's drawable size in pixels (Screen's size, which the window keeps).
  int viewportWidth() const;
  int viewportHeight() const;

  // Headless, nothing draws, so the frame is gathered only when its stats
  // are asked for: they describe the scene as it is at the call.
  const RenderStats& stats();
  // The frames-per-second overlay (F3 in the window).
  bool statsOverlay = false;
  // Writes each frame's real time in milliseconds, one a line, to FILE
  // (Shift+F3 in the window writes frame-times.txt in the data folder);
  // false with a log line when it cannot be opened. Stopping says how many
  // frames went in. Starting again starts a new file.
  bool StartFrameTimeLog(const std::filesystem::path& file);
  void StopFrameTimeLog();
  bool loggingFrameTimes() const { return frameLog_ != nullptr; }
  static constexpr const char* kFrameTimeFile = "frame-times.txt";
  bool isHeadless() const { return backend_->isNull(); }
  RenderBackend& backend() { return *backend_; }

  // Reads the last drawn frame back and writes it as a PNG. False (with a log
  // line) headless or when the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file);
  // The colour of the last drawn frame at window pixel (x, y), origin top-left.
  bool ReadPixel(int x, int y, Color& out);

  // The world's surface textures (see SurfaceTextures::Get), kept while the renderer lives.
  SurfaceTextureSet& surfaceTextures() { return surfaces_; }
  // Their pixels being read or painted off the main thread since the window
  // opened (SurfaceTextures::ReadOrPaintInBackground): the first Get waits for them.
  void SetPendingSurfaceTextures(std::future<SurfaceTextures::Pixels> pending) {
    pendingSurfaces_ = std::move(pending);
  }
  std::future<SurfaceTextures::Pixels>& pendingSurfaceTextures() { return pendingSurfaces_; }
  // The blobs' shared material (see blob_shadow.h), kept while the renderer lives.
  std::shared_ptr<Material>& blobShadowMaterial() { return blob_; }

  // Interface images refer to textures by name ("sprite").
  void RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> FindSprite(const std::string& name) const;

  // The live components the renderer knows, kept by OnEnable/OnDisable.
  template <class T>
  struct Registry {
    std::vector<T*> items;
    void Add(T& item);
    void Remove(T& item);
  };
  Registry<MeshRenderer>& renderers() { return renderers_; }
  Registry<Camera>& cameras() { return cameras_; }
  Registry<DirectionalLight>& lights() { return lights_; }
  Registry<ParticleSystem>& particleSystems() { return particles_; }
  Registry<TrailRenderer>& trails() { return trails_; }
  Registry<SkidMarks>& skidMarks() { return skidMarks_; }
  Registry<RenderSettings>& renderSettings() { return settings_; }

 private:
  void GatherFrame();
  void Gather(FrameData& frame);
  void GatherCamera(Camera& cam, FrameData& frame, bool first);

  std::unique_ptr<RenderBackend> backend_;
  RenderStats stats_;
  FrameData frame_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> sprites_;
  SurfaceTextureSet surfaces_;
  std::future<SurfaceTextures::Pixels> pendingSurfaces_;
  std::shared_ptr<Material> blob_;
  Registry<MeshRenderer> renderers_;
  Registry<Camera> cameras_;
  Registry<DirectionalLight> lights_;
  Registry<ParticleSystem> particles_;
  Registry<TrailRenderer> trails_;
  Registry<SkidMarks> skidMarks_;
  Registry<RenderSettings> settings_;
  bool gathered_ = false;  // frame_ and stats_ describe the current frame
  std::unique_ptr<std::ofstream> frameLog_;
  std::filesystem::path frameLogFile_;
  long frameLogLines_ = 0;
};

// The renderer's screenshot of the current engine (see RenderSystem::SaveScreenshot).
bool SaveScreenshot(const std::filesystem::path& file);

}  // namespace fr
