#include "platform/vehicle/effect_emitters.h"

#include <algorithm>
#include <cmath>

namespace fr::detail {

namespace {

const Quat kFacingUp = QuatFromEuler({-90.f, 0.f, 0.f});  // an emitter's +Z turned to +Y

ParticleSystem& Emitter(GameObject& parent, const char* name, int maxParticles) {
  GameObject& go = parent.scene().CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.rateOverTime = 0.f;
  ps.worldSpace = true;
  ps.maxParticles = std::max(1, maxParticles);
  return ps;
}

// The colour of the dust SURFACE throws up.
Color DustColor(Surface surface) {
  switch (surface) {
    case Surface::Grass: return {0.62f, 0.6f, 0.46f, 0.35f};
    case Surface::Sand: return {0.86f, 0.78f, 0.6f, 0.5f};
    case Surface::Rock: return {0.6f, 0.58f, 0.55f, 0.4f};
    default: return {0.76f, 0.66f, 0.52f, 0.6f};  // dirt, a shade paler than the track so it shows
  }
}

Vec3 Unit(const Vec3& v) { return glm::length(v) > 1e-4f ? glm::normalize(v) : Vec3{0.f}; }

// Turns the emitter's +Z (the middle of its cone) along DIR.
void Aim(ParticleSystem& ps, const Vec3& at, const Vec3& dir) {
  ps.transform().SetPosition(at);
  const Vec3 d = glm::length(dir) > 1e-4f ? glm::normalize(dir) : kUp;
  const Vec3 side = std::abs(d.y) > 0.95f ? kForward : kUp;
  ps.transform().SetRotation(glm::quatLookAt(-d, side));
}

}  // namespace

bool EffectEmitters::Build(GameObject& parent, int budget) {
  if (built_) return smoke_.Get() && dust_.Get() && sparks_.Get() && debris_.Get();
  built_ = true;
  budget = std::max(budget, 4);
  const int smokeMax = static_cast<int>(static_cast<float>(budget) * kSmokeShare);
  const int dustMax = static_cast<int>(static_cast<float>(budget) * kDustShare);
  const int sparkMax = static_cast<int>(static_cast<float>(budget) * kSparkShare);
  const int debrisMax = budget - std::max(1, smokeMax) - std::max(1, dustMax) - std::max(1, sparkMax);

  ParticleSystem& smoke = Emitter(parent, "Tyre Smoke", smokeMax);
  smoke.startLifetime = 1.6f;
  smoke.startSpeed = 1.2f;
  smoke.startSize = 0.6f;
  smoke.endSize = 2.6f;
  smoke.startColor = {0.86f, 0.86f, 0.84f, 0.55f};
  smoke.endColor = {0.9f, 0.9f, 0.9f, 0.f};
  smoke.spreadAngle = 70.f;
  smoke.gravityModifier = -0.04f;  // warm smoke rises a little
  smoke.drag = 1.5f;
  smoke.additive = false;
  smoke.transform().SetRotation(kFacingUp);
  smoke_ = Ref<ParticleSystem>(&smoke);

  // Dust hangs low and long behind the car, then settles.
  ParticleSystem& dust = Emitter(parent, "Tyre Dust", dustMax);
  dust.startLifetime = 2.2f;
  dust.startSpeed = 1.6f;
  dust.startSize = 0.8f;
  dust.endSize = 3.4f;
  dust.startColor = DustColor(Surface::Dirt);
  dust.endColor = {0.7f, 0.62f, 0.5f, 0.f};
  dust.spreadAngle = 60.f;
  dust.gravityModifier = 0.02f;
  dust.drag = 1.2f;
  dust.additive = false;
  dust.transform().SetRotation(kFacingUp);
  dust_ = Ref<ParticleSystem>(&dust);

  ParticleSystem& sparks = Emitter(parent, "Crash Sparks", sparkMax);
  sparks.startLifetime = 0.45f;
  sparks.startSpeed = 7.f;
  sparks.startSize = 0.14f;
  sparks.endSize = 0.02f;
  sparks.startColor = {1.f, 0.85f, 0.4f, 1.f};
  sparks.endColor = {1.f, 0.35f, 0.05f, 0.f};
  sparks.spreadAngle = 60.f;
  sparks.gravityModifier = 1.f;
  sparks.drag = 0.8f;
  sparks.additive = true;
  sparks_ = Ref<ParticleSystem>(&sparks);

  // Dark bits of trim and glass that fly out and fall.
  ParticleSystem& debris = Emitter(parent, "Crash Debris", debrisMax);
  debris.startLifetime = 1.3f;
  debris.startSpeed = 5.5f;
  debris.startSize = 0.16f;
  debris.endSize = 0.12f;
  debris.startColor = {0.16f, 0.16f, 0.18f, 1.f};
  debris.endColor = {0.3f, 0.32f, 0.34f, 0.f};
  debris.spreadAngle = 75.f;
  debris.gravityModifier = 1.4f;
  debris.drag = 0.3f;
  debris.additive = false;
  debris_ = Ref<ParticleSystem>(&debris);
  return true;
}

int EffectEmitters::live() const {
  int n = 0;
  for (const ParticleSystem* ps : {smoke(), dust(), sparks(), debris()}) n += ps ? ps->particleCount() : 0;
  return n;
}

void EffectEmitters::Smoke(const Vec3& point, const Vec3& normal, float k, int count) {
  ParticleSystem* ps = smoke();
  if (!ps || count <= 0) return;
  ps->transform().SetPosition(point + normal * 0.2f);
  ps->startSize = 0.5f + 0.5f * std::clamp(k, 0.f, 1.f);
  ps->Emit(count);
}

void EffectEmitters::Dust(const Vec3& point, const Vec3& normal, Surface surface, int count) {
  ParticleSystem* ps = dust();
  if (!ps || count <= 0) return;
  ps->transform().SetPosition(point + normal * 0.15f);
  ps->startColor = DustColor(surface);
  ps->Emit(count);
}

void EffectEmitters::Sparks(const Vec3& at, const Vec3& away, int count, float size) {
  ParticleSystem* ps = sparks();
  if (!ps || count <= 0) return;
  Aim(*ps, at, Unit(away) + kUp * 0.8f);
  ps->startSize = size;
  ps->endSize = size * 0.15f;
  ps->Emit(count);
}

Vec3 EffectEmitters::ScrapeSparkDirection(const Vec3& normal, const Vec3& velocity) {
  const Vec3 along = velocity - normal * glm::dot(velocity, normal);
  return Unit(-Unit(along) + normal * 0.35f);
}

void EffectEmitters::Debris(const Vec3& at, const Vec3& away, int count) {
  ParticleSystem* ps = debris();
  if (!ps || count <= 0) return;
  Aim(*ps, at, Unit(away) + kUp);
  ps->Emit(count);
}

}  // namespace fr::detail
