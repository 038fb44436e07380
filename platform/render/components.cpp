// The render components' own behaviour: registration with the renderer,
// per-object materials, camera maths, particle and trail simulation.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine_impl.h"
#include "platform/render/render_system.h"

namespace fr {

// ---- MeshRenderer ----

Material& MeshRenderer::material() {
  // The first call gives this object a copy of its own, so changes made through the returned
  // reference do not reach other objects that share the material.
  if (!ownMaterial_) {
    ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    sharedMaterial = ownMaterial_;
  } else if (sharedMaterial != ownMaterial_) {
    // The scene assigned another shared material since: copy that one.
    ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    // Making both pointers equal is what marks the copy as done: the next call finds them the same
    // and returns it without cloning again.
    sharedMaterial = ownMaterial_;
  }
  return *ownMaterial_;
}

Bounds MeshRenderer::worldBounds() const {
  const Mat4 m = transform().localToWorldMatrix();
  // With no geometry the box shrinks to a point at the object's position, the translation column
  // of the matrix.
  if (!mesh || mesh->vertexCount() == 0) {
    const Vec3 p{m[3]};
    return {p, p};
  }
  // Example: a box with extents of 1 on each axis, turned 45 degrees about Y, gets extents of 0.71
  // + 0.71 = 1.41 along X and Z, so the result encloses the turned box.
  const Bounds& b = mesh->bounds();
  const Vec3 c{m * Vec4{b.center(), 1.f}};
  const Vec3 e = b.extents();
  // Extents of the turned box: sum of the absolute axis contributions.
  const Vec3 ext = glm::abs(Vec3{m[0]}) * e.x + glm::abs(Vec3{m[1]}) * e.y + glm::abs(Vec3{m[2]}) * e.z;
  return {c - ext, c + ext};
}

void MeshRenderer::OnEnable() {
  // Each component here adds itself to its renderer list in OnEnable and takes itself out in
  // OnDisable. The lists are read as plain pointers, so the two calls must stay paired.
  if (RenderSystem* rs = RenderSystem::Find()) rs->renderers().Add(*this);
}
void MeshRenderer::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->renderers().Remove(*this);
}

// ---- Camera ----

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : allCameras())
    if (c->CompareTag("MainCamera") && (!best || c->id().generation < best->id().generation)) best = c;
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (RenderSystem* rs = RenderSystem::Find()) {
    for (Camera* c : rs->cameras().items)
      if (c->isActiveAndEnabled()) out.push_back(c);
  } else {
    // Without a renderer there is no registered list, so the objects are searched; the sort below
    // gives both paths the same order.
    for (Camera* c : FindObjectsOfType<Camera>())
      if (c->isActiveAndEnabled()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->id().generation < b->id().generation; });
  return out;
}

Mat4 Camera::ViewMatrix() const {
  const Vec3 p = transform().position();
  const Quat q = transform().rotation();
  // Cameras look along their forward axis (+Z) with +X to their right, as the
  // game's left-handed axes have it; OpenGL views look down -Z with +X right
  // in a right-handed frame, so X is mirrored (and triangle winding with it).
  const Vec3 fwd = q * kForward;
  const Vec3 up = q * kUp;
  // For a camera at the origin looking along +Z, lookAt alone puts a point at (1, 0, 5) at x = -1;
  // the mirror brings it back to x = 1, on the right.
  return glm::scale(Mat4{1.f}, Vec3{-1.f, 1.f, 1.f}) * glm::lookAt(p, p + fwd, up);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.f, 179.f);
  // The lower bounds keep near above zero and far beyond near, since the perspective matrix
  // divides by their difference and by the aspect.
  const float n = std::max(nearClipPlane, 0.01f);
  const float f = std::max(farClipPlane, n + 0.01f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), n, f);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  int w = 1280, h = 720;
  if (RenderSystem* rs = RenderSystem::Find()) {
    w = rs->viewportWidth();
    h = rs->viewportHeight();
  }
  const float vw = rect.z * static_cast<float>(w), vh = rect.w * static_cast<float>(h);
  const Vec4 clip = ProjectionMatrix(vw / std::max(vh, 1.f)) * ViewMatrix() * Vec4{world, 1.f};
  const float dist = glm::dot(world - transform().position(), transform().forward());
  // A point in the camera's own plane has clip.w near zero and cannot be divided; only its
  // distance means anything. Behind the camera the division flips x and y, so callers must look at
  // the sign of z first.
  if (std::abs(clip.w) < 1e-6f) return {0.f, 0.f, dist};
  const Vec3 ndc = Vec3{clip} / clip.w;
  return {rect.x * static_cast<float>(w) + (ndc.x * 0.5f + 0.5f) * vw,
          rect.y * static_cast<float>(h) + (ndc.y * 0.5f + 0.5f) * vh, dist};
}

void Camera::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->cameras().Add(*this);
}
void Camera::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->cameras().Remove(*this);
}

// ---- DirectionalLight ----

DirectionalLight* DirectionalLight::main() {
  DirectionalLight* best = nullptr;
  if (RenderSystem* rs = RenderSystem::Find()) {
    for (DirectionalLight* l : rs->lights().items)
      if (l->isActiveAndEnabled() && (!best || l->id().generation < best->id().generation)) best = l;
    return best;
  }
  for (DirectionalLight* l : FindObjectsOfType<DirectionalLight>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void DirectionalLight::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->lights().Add(*this);
}
void DirectionalLight::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->lights().Remove(*this);
}

// ---- RenderSettings ----

RenderSettings* RenderSettings::Active() {
  Engine* e = Engine::Current();
  Scene* active = e ? e->activeScene() : nullptr;
  if (!active) return nullptr;
  // The renderer keeps the live ones, so the frame needs no search of the scene.
  if (RenderSystem* rs = RenderSystem::Find()) {
    RenderSettings* first = nullptr;
    for (RenderSettings* s : rs->renderSettings().items)
      if (&s->gameObject().scene() == active && (!first || s->id().generation < first->id().generation)) first = s;
    return first;
  }
  for (RenderSettings* s : FindObjectsOfType<RenderSettings>())
    if (&s->gameObject().scene() == active) return s;
  return nullptr;
}

void RenderSettings::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->renderSettings().Add(*this);
}
void RenderSettings::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->renderSettings().Remove(*this);
}

RenderSettings& RenderSettings::ForCurrentScene() {
  // The scene being built comes first: its builder is setting its own look.
  Engine* e = Engine::Current();
  Scene* target = nullptr;
  if (e) {
    target = e->sceneBeingBuilt();
    if (!target) target = e->activeScene();
  }
  if (target)
    for (GameObject* o : target->objects())
      if (RenderSettings* s = o->GetComponent<RenderSettings>()) return *s;
  return GameObject::Create("RenderSettings").AddComponent<RenderSettings>();
}

// ---- ParticleSystem ----

float ParticleSystem::Random01() {
  // Zero means not seeded yet, as xorshift never leaves zero once there. The id goes into the
  // seed, so effects with different generations start from different seeds.
  if (rng_ == 0) rng_ = 0x9E3779B9u ^ (id().generation * 2654435761u) ^ 1u;
  // xorshift32: deterministic per effect, so headless runs repeat exactly.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.f;
  emitAccumulator_ = 0.f;
  if (burstCount > 0 && isActiveAndEnabled()) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  // Without clear the live particles fly on, and playing_ stays true until Update sees the last
  // one die.
  emitting_ = false;
  if (clear) {
    particles_.clear();
    playing_ = false;
  }
}

void ParticleSystem::Emit(int count) {
  const int level = QualitySettings::GetQualityLevel();
  const float scaled = static_cast<float>(std::max(count, 0)) * QualityProfileFor(level).particleFactor;
  // The quality factor thins bursts, but a positive count still yields at least one: at factor
  // 0.25, ten become three (2.5 rounded) and one stays one.
  Spawn(std::max(count > 0 ? 1 : 0, static_cast<int>(std::lround(scaled))));
}

void ParticleSystem::Spawn(int count) {
  // Local effects start at the origin unrotated; WorldPosition applies the transform when they are
  // read, so applying it here too would count it twice.
  const Quat rot = worldSpace ? transform().rotation() : Quat{1.f, 0.f, 0.f, 0.f};
  const Vec3 origin = worldSpace ? transform().position() : Vec3{0.f};
  const float spread = glm::radians(std::clamp(spreadAngle, 0.f, 180.f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) {
    // A direction inside the cone around +Z, uniform over the cap.
    const float cosMax = std::cos(spread);
    // Taking z evenly between cos(spread) and 1 gives equal chances to equal areas of the cap. A
    // spread of 0 fixes z at 1, straight ahead; 180 covers the whole sphere.
    const float z = 1.f - Random01() * (1.f - cosMax);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    const float phi = 2.f * std::numbers::pi_v<float> * Random01();
    const Vec3 dir{r * std::cos(phi), r * std::sin(phi), z};
    Particle p;
    p.position = origin;
    // Five Random01 calls are spent on each particle, in a fixed order; adding or moving one
    // changes what later particles of the effect look like in a repeated run.
    p.velocity = rot * dir * startSpeed * (0.75f + 0.5f * Random01());
    p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.4f * Random01()));
    p.sizeScale = 0.75f + 0.5f * Random01();
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;
  const Vec3 gravity{0.f, -9.81f * gravityModifier, 0.f};
  // Clamped at zero so that strong drag in a long frame stops a particle and does not turn it
  // round.
  const float keep = std::max(0.f, 1.f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Ageing and removal come before emission, so particles spawned in this call are first moved in
  // the next one.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    cycleTime_ += dt;
    emitAccumulator_ += rateOverTime * dt * QualityProfileFor(QualitySettings::GetQualityLevel()).particleFactor;
    // Whole particles are spawned and the fraction is carried over: adding 0.6 a frame gives none,
    // then one with 0.2 left.
    const int n = static_cast<int>(emitAccumulator_);
    if (n > 0) {
      emitAccumulator_ -= static_cast<float>(n);
      Spawn(n);
    }
    if (cycleTime_ >= std::max(duration, 0.01f)) {
      if (looping) {
        cycleTime_ = 0.f;
        if (burstCount > 0) Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->particleSystems().Add(*this);
  if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->particleSystems().Remove(*this);
  particles_.clear();
  playing_ = emitting_ = false;
}

// ---- TrailRenderer ----

void TrailRenderer::LateUpdate() {
  const float dt = Time::deltaTime();
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [&](const Point& p) { return p.age >= time; });
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, 0.f});
  // At most one point is added per call, so removing one from the front, the oldest, is enough to
  // hold the limit of 512.
  if (points_.size() > 512) points_.erase(points_.begin());
}

void TrailRenderer::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->trails().Add(*this);
}
void TrailRenderer::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->trails().Remove(*this);
  points_.clear();
}

}  // namespace fr
