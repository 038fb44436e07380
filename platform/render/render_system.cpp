/*
 * Turns the registered scene components into one FrameData and hands it to a RenderBackend. Render
 * calls GatherFrame, which empties the reused frame_ and stats_; Gather then fills in size,
 * quality, fog and light before it visits the cameras, because GatherCamera reads those values
 * back from the frame. With a null backend, Render only marks the data stale and stats() gathers
 * on demand. The registries hold raw pointers, and each registered component remembers its own
 * index in slot_, so adding and removing need no search.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace fr {

namespace {

// Stands in when no backend is given, so backend_ can be dereferenced without a check. It inherits
// isNull() as true, which makes Render return before Draw, and a ReadPixels that returns false.
class NullBackend final : public RenderBackend {
 public:
  void Draw(const FrameData&) override {}
};

// The six planes of a view-projection matrix, each (normal, distance) with
// the normal pointing into the view.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    // glm matrices are stored by column, so after the transpose m[i] is row i of vp. A clip-space
    // point is inside when x, y and z each lie between -w and w; x >= -w, for example, becomes row
    // 3 plus row 0.
    const Mat4 m = glm::transpose(vp);
    planes[0] = m[3] + m[0];
    planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2];
    planes[5] = m[3] - m[2];
    // With a normal of length one, the plane equation gives a distance in world units that Sphere
    // can compare with a radius. The floor avoids a division by zero for a degenerate matrix.
    for (Vec4& p : planes) p /= std::max(glm::length(Vec3{p}), 1e-12f);
  }
  // Rejects a sphere only when it lies wholly behind one plane: a signed distance of -3 fails with
  // radius 2 but passes with radius 4. A sphere just outside a corner can still pass, which costs
  // a draw but loses no visible object.
  bool Sphere(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3{p}, c) + p.w < -r) return false;
    return true;
  }
};

}  // namespace

// Adding twice is harmless: slot_ counts as registered only if the entry at that index really
// points to this item.
template <class T>
void RenderSystem::Registry<T>::Add(T& item) {
  if (item.slot_ >= 0 && item.slot_ < static_cast<int>(items.size()) && items[static_cast<size_t>(item.slot_)] == &item)
    return;
  item.slot_ = static_cast<int>(items.size());
  items.push_back(&item);
}

// Fills the gap with the last entry, so the order of items changes. Removing B from [A, B, C]
// leaves [A, C], with C's slot_ now 1.
template <class T>
void RenderSystem::Registry<T>::Remove(T& item) {
  const int s = item.slot_;
  if (s < 0 || s >= static_cast<int>(items.size()) || items[static_cast<size_t>(s)] != &item) return;
  items[static_cast<size_t>(s)] = items.back();
  items[static_cast<size_t>(s)]->slot_ = s;
  items.pop_back();
  // Has to come last: when the item is itself the last entry, the lines above have just written
  // its old index into slot_ again.
  item.slot_ = -1;
}

// The member templates are defined in this source file, so each component type needs an
// instantiation here for other sources to link against.
template struct RenderSystem::Registry<MeshRenderer>;
template struct RenderSystem::Registry<Camera>;
template struct RenderSystem::Registry<DirectionalLight>;
template struct RenderSystem::Registry<ParticleSystem>;
template struct RenderSystem::Registry<SkidMarks>;
template struct RenderSystem::Registry<TrailRenderer>;
template struct RenderSystem::Registry<RenderSettings>;

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()) {}

RenderSystem::~RenderSystem() {
  StopFrameTimeLog();
  // Components outliving the renderer must not point back into it.
  for (MeshRenderer* r : renderers_.items) r->slot_ = -1;
  for (Camera* c : cameras_.items) c->slot_ = -1;
  for (DirectionalLight* l : lights_.items) l->slot_ = -1;
  for (ParticleSystem* p : particles_.items) p->slot_ = -1;
  for (TrailRenderer* t : trails_.items) t->slot_ = -1;
  for (SkidMarks* m : skidMarks_.items) m->slot_ = -1;
  for (RenderSettings* s : settings_.items) s->slot_ = -1;
}

RenderSystem* RenderSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

// The floor of 1 keeps a window of zero size from reaching the aspect ratio as zero.
int RenderSystem::viewportWidth() const { return std::max(Screen::width(), 1); }
int RenderSystem::viewportHeight() const { return std::max(Screen::height(), 1); }

// Registering a known name replaces its texture; a null texture removes the name, so FindSprite
// then returns nullptr.
void RenderSystem::RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture) {
  if (texture)
    sprites_[name] = std::move(texture);
  else
    sprites_.erase(name);
}

std::shared_ptr<Texture> RenderSystem::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

bool RenderSystem::StartFrameTimeLog(const std::filesystem::path& file) {
  // The running log ends first, even if the new file then cannot be opened. frameLog_ is set only
  // after a successful open, so a non-null pointer means frames are being logged.
  StopFrameTimeLog();
  auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
  if (!*out) {
    Log::Error("Frame times not written: " + file.string() + " cannot be opened for writing");
    return false;
  }
  *out << "# milliseconds per frame\n";
  frameLog_ = std::move(out);
  frameLogFile_ = file;
  frameLogLines_ = 0;
  Log::Info("Frame times are being written to " + file.string());
  return true;
}

void RenderSystem::StopFrameTimeLog() {
  if (!frameLog_) return;
  // Flushing brings write errors out of the buffer, so the stream's state must be read after it
  // and before reset destroys the stream.
  frameLog_->flush();
  const bool ok = static_cast<bool>(*frameLog_);
  frameLog_.reset();
  if (ok)
    Log::Info("Frame times: " + std::to_string(frameLogLines_) + " frames written to " + frameLogFile_.string());
  else
    Log::Error("Frame times: writing " + frameLogFile_.string() + " failed (is the disk full?)");
}

void RenderSystem::Render() {
  // Comes before the null-backend check, so headless frames are logged too. A delta of 0.016
  // seconds is written as about 16.
  if (frameLog_) {
    *frameLog_ << Time::unscaledDeltaTime() * 1000.f << '\n';
    ++frameLogLines_;
  }
  if (backend_->isNull()) {
    gathered_ = false;  // nothing draws: gathered on demand by stats()
    return;
  }
  GatherFrame();
  backend_->Draw(frame_);
}

const RenderStats& RenderSystem::stats() {
  // After a drawn frame this returns that frame's numbers. Headless, the first call after each
  // Render gathers, and later calls reuse the result until the next Render.
  if (!gathered_) GatherFrame();
  return stats_;
}

void RenderSystem::GatherFrame() {
  FrameData& frame = frame_;
  frame.cameras.clear();
  frame.shadowCasters.clear();
  frame.particles.clear();
  frame.trails.clear();
  frame.groundMarks.clear();
  // Several counters are only ever added to while gathering, so they must start from zero.
  stats_ = {};
  Gather(frame);
  gathered_ = true;
}

void RenderSystem::Gather(FrameData& frame) {
  frame.width = viewportWidth();
  frame.height = viewportHeight();
  frame.qualityLevel = std::clamp(QualitySettings::GetQualityLevel(), 0, 2);
  frame.quality = QualityProfileFor(frame.qualityLevel);
  frame.unscaledDeltaTime = Time::unscaledDeltaTime();
  frame.statsOverlay = statsOverlay;
  stats_.qualityLevel = frame.qualityLevel;
  stats_.renderScale = frame.quality.renderScale;
  stats_.drawDistance = frame.quality.drawDistance;

  const SceneLook defaults;
  // Without active settings, env points at the local defaults, so the code below needs no null
  // checks.
  const SceneLook* env = RenderSettings::Active();
  if (!env) env = &defaults;
  frame.sky = env->skybox && env->skybox->shader == ShaderKind::Sky ? env->skybox.get() : nullptr;
  frame.ambientSky = env->ambientSkyColor;
  frame.ambientGround = env->ambientGroundColor;
  // A sky material with a texture takes the else branch as well: its gradient colours are ignored
  // in favour of the ambient and fog colours.
  if (frame.sky && !frame.sky->mainTexture) {
    frame.skyTop = frame.sky->skyTopColor;
    frame.skyHorizon = frame.sky->skyHorizonColor;
    frame.skyGround = frame.sky->skyBottomColor;
  } else {
    frame.skyTop = env->ambientSkyColor;
    frame.skyHorizon = env->fogColor;
    frame.skyGround = env->ambientGroundColor;
  }
  frame.fog = env->fog;
  frame.fogColor = env->fogColor;
  frame.fogStart = env->fogStartDistance;
  // Fog closes in with the draw distance, so objects fade out before they stop being drawn.
  frame.fogEnd = std::min(env->fogEndDistance, frame.quality.drawDistance);
  // Keeps the start below the end after the end was pulled in. Fog from 300 to 800 with a draw
  // distance of 200 becomes 180 to 200.
  frame.fogStart = std::min(frame.fogStart, frame.fogEnd * 0.9f);

  frame.hasLight = false;
  if (DirectionalLight* light = DirectionalLight::main()) {
    frame.hasLight = true;
    frame.lightDirection = glm::normalize(light->transform().forward());
    frame.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1.f};
    frame.lightShadows = light->shadows && frame.quality.shadowMapSize > 0;
  }
  stats_.shadows = frame.hasLight && frame.lightShadows;

  std::vector<Camera*> cams = Camera::allCameras();
  // Lower depth goes first, and the stable sort keeps cameras of equal depth in the order they
  // came. The first one matters beyond drawing: it alone gathers shadow casters and drawnIds.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  bool first = true;
  for (Camera* cam : cams) {
    GatherCamera(*cam, frame, first);
    first = false;
  }
  stats_.cameras = static_cast<int>(frame.cameras.size());

  // Particles and trails are drawn with every camera; they are gathered once.
  for (ParticleSystem* ps : particles_.items) {
    if (ps->particles_.empty()) continue;
    ParticleBatch batch;
    batch.additive = ps->additive;
    batch.points.reserve(ps->particles_.size());
    for (const ParticleSystem::Particle& p : ps->particles_) {
      // Fraction of the particle's life that has passed. At age 1 of 4, t is 0.25, so a size going
      // from 2 to 0 is 1.5 before sizeScale.
      const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
      const Color c{Lerp(ps->startColor.r, ps->endColor.r, t), Lerp(ps->startColor.g, ps->endColor.g, t),
                    Lerp(ps->startColor.b, ps->endColor.b, t), Lerp(ps->startColor.a, ps->endColor.a, t)};
      batch.points.push_back({ps->WorldPosition(p), Lerp(ps->startSize, ps->endSize, t) * p.sizeScale, c});
    }
    stats_.particles += static_cast<int>(batch.points.size());
    frame.particles.push_back(std::move(batch));
  }
  for (const SkidMarks* marks : skidMarks_.items) stats_.skidMarks += marks->AppendTriangles(frame.groundMarks);
  if (frame.quality.trails) {
    for (TrailRenderer* tr : trails_.items) {
      // A strip needs at least two points to have any length.
      if (tr->points_.size() < 2) continue;
      TrailStrip strip;
      strip.additive = tr->additive;
      for (const TrailRenderer::Point& p : tr->points_) {
        // The floor on time avoids dividing by zero when a trail is set to last no time.
        const float t = std::clamp(p.age / std::max(tr->time, 0.001f), 0.f, 1.f);
        const Color c{Lerp(tr->startColor.r, tr->endColor.r, t), Lerp(tr->startColor.g, tr->endColor.g, t),
                      Lerp(tr->startColor.b, tr->endColor.b, t), Lerp(tr->startColor.a, tr->endColor.a, t)};
        strip.points.push_back({p.position, Lerp(tr->startWidth, tr->endWidth, t), c});
      }
      frame.trails.push_back(std::move(strip));
    }
    stats_.trails = static_cast<int>(frame.trails.size());
  }
}

void RenderSystem::GatherCamera(Camera& cam, FrameData& frame, bool first) {
  CameraView view;
  view.rect = cam.rect;
  // rect.z and rect.w are fractions of the window. Half the width of a 1280 by 720 window gives
  // 640 by 720, an aspect of about 0.89.
  const float vw = std::max(cam.rect.z * static_cast<float>(frame.width), 1.f);
  const float vh = std::max(cam.rect.w * static_cast<float>(frame.height), 1.f);
  const float farPlane = std::min(cam.farClipPlane, frame.quality.drawDistance);
  view.view = cam.ViewMatrix();
  {
    // The perspective formula divides by the tangent of half the angle and by far minus near, so
    // the angle stays within 1 to 179 degrees and far is kept beyond near.
    const float fov = std::clamp(cam.fieldOfView, 1.f, 179.f);
    const float n = std::max(cam.nearClipPlane, 0.01f);
    view.projection = glm::perspective(glm::radians(fov), vw / vh, n, std::max(farPlane, n + 0.01f));
  }
  view.position = cam.transform().position();
  view.clearFlags = cam.clearFlags;
  view.background = cam.backgroundColor;
  view.farPlane = farPlane;
  const Frustum frustum(view.projection * view.view);
  const Vec3 camFwd = cam.transform().forward();
  const float shadowDistance = frame.quality.shadowDistance;
  const bool gatherShadows = first && frame.lightShadows;
  // Centres the shadowed area ahead of the camera: with a shadow distance of 100, the centre lies
  // 50 units along the view.
  if (gatherShadows) frame.shadowCenter = view.position + camFwd * (shadowDistance * 0.5f);

  for (MeshRenderer* r : renderers_.items) {
    // Renderers skipped by this check or the next one count neither as drawn nor as culled.
    if (!r->mesh || r->mesh->indexCount() == 0) continue;
    const Material* mat = r->sharedMaterial.get();
    if (mat && mat->onlyWithoutShadowMap && frame.lightShadows) continue;
    const Mat4 model = r->transform().localToWorldMatrix();
    const Bounds& b = r->mesh->bounds();
    const Vec3 center{model * Vec4{b.center(), 1.f}};
    const Vec3 e = b.extents();
    // The absolute matrix columns times the extents give the half-size of a world-aligned box
    // around the turned mesh, and its diagonal is a radius that encloses it. Extents (1, 2, 2)
    // without rotation or scale give 3.
    const float radius =
        glm::length(glm::abs(Vec3{model[0]}) * e.x + glm::abs(Vec3{model[1]}) * e.y + glm::abs(Vec3{model[2]}) * e.z);
    const float dist = glm::distance(center, view.position);
    // The item borrows the address of the renderer's mesh pointer and a raw material pointer, so
    // both must outlive the backend's Draw.
    DrawItem item{&r->mesh, mat, model, dist, r->castShadows, center, radius, r->receiveShadows};
    // Runs before culling because an object outside the view can still throw a shadow into it. The
    // near edge of the sphere decides: distance 55 with radius 10 is inside a shadow distance of
    // 50.
    if (gatherShadows && r->castShadows && dist - radius < shadowDistance &&
        (!mat || mat->shader == ShaderKind::Lit || mat->shader == ShaderKind::Unlit)) {
      frame.shadowCasters.push_back(item);
    }
    if (dist - radius > farPlane || !frustum.Sphere(center, radius)) {
      ++stats_.objectsCulled;
      continue;
    }
    ++stats_.objectsDrawn;
    stats_.triangles += static_cast<int>(r->mesh->indexCount() / 3);
    if (first) stats_.drawnIds.push_back(r->id());
    // An item without a material counts as opaque, and one with a Sky material goes into neither
    // list.
    if (mat && mat->shader == ShaderKind::Transparent)
      view.transparent.push_back(item);
    else if (!mat || mat->shader != ShaderKind::Sky)
      view.opaque.push_back(item);
  }
  // Near to far, so the depth test throws away hidden pixels before they are shaded.
  std::sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    // At equal distance, items with the same material end up side by side.
    return a.distance != b.distance ? a.distance < b.distance : a.material < b.material;
  });
  // Far to near, so each blended surface is laid over what is already behind it.
  std::sort(view.transparent.begin(), view.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  if (first) stats_.shadowCasters = static_cast<int>(frame.shadowCasters.size());
  frame.cameras.push_back(std::move(view));
}

bool RenderSystem::ReadPixel(int x, int y, Color& out) {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!backend_->ReadPixels(w, h, px) || x < 0 || y < 0 || x >= w || y >= h) return false;
  // Four bytes per pixel, row by row from the top: pixel (2, 1) of an image 1280 wide starts at
  // (1280 + 2) * 4 = 5128.
  const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
  out = {px[k] / 255.f, px[k + 1] / 255.f, px[k + 2] / 255.f, px[k + 3] / 255.f};
  return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!backend_->ReadPixels(w, h, px)) {
    Log::Error("Screenshot not taken: there is no window (headless) or no frame drawn yet");
    return false;
  }
  if (!WritePng(file, w, h, px)) return false;
  Log::Info("Screenshot written to " + file.string());
  return true;
}

bool SaveScreenshot(const std::filesystem::path& file) {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) {
    Log::Error("Screenshot not taken: the engine has no renderer");
    return false;
  }
  return rs->SaveScreenshot(file);
}

}  // namespace fr
