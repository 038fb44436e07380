/*
 * Creates four particle systems once and then fires them in bursts on request. Build has to run
 * first: until then the references are empty and the emitting methods return without doing
 * anything, as they do for a count of zero or less. Each burst moves its shared system to the
 * spot, sets the size, colour or direction that differs this time, and calls Emit last so the
 * burst uses those settings.
 */
#include "platform/vehicle/effect_emitters.h"

#include <algorithm>
#include <cmath>

namespace fr::detail {

namespace {

const Quat kFacingUp = QuatFromEuler({-90.f, 0.f, 0.f});  // an emitter's +Z turned to +Y

// How one kind of particle looks and moves: the rows of EffectEmitters::Build.
struct EmitterLook {
  const char* name;
  float lifetime, speed, startSize, endSize;
  Color startColor, endColor;
  float spread, gravity, drag;
  bool additive, facesUp;  // facesUp: the cone turned to the sky (smoke and dust rise)
};

ParticleSystem& Emitter(GameObject& parent, const EmitterLook& look, int maxParticles) {
  GameObject& go = parent.scene().CreateObject(look.name, &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = false;
  // No particles come by themselves; they appear only through Emit calls.
  ps.rateOverTime = 0.f;
  ps.worldSpace = true;
  ps.maxParticles = std::max(1, maxParticles);
  ps.startLifetime = look.lifetime;
  ps.startSpeed = look.speed;
  ps.startSize = look.startSize;
  ps.endSize = look.endSize;
  ps.startColor = look.startColor;
  ps.endColor = look.endColor;
  ps.spreadAngle = look.spread;
  ps.gravityModifier = look.gravity;
  ps.drag = look.drag;
  ps.additive = look.additive;
  if (look.facesUp) ps.transform().SetRotation(kFacingUp);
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

// A near-zero vector gives zero instead of the NaN normalize would make, so callers can still add
// an upward or outward part to it.
Vec3 Unit(const Vec3& v) { return glm::length(v) > 1e-4f ? glm::normalize(v) : Vec3{0.f}; }

// Turns the emitter's +Z (the middle of its cone) along DIR.
void Aim(ParticleSystem& ps, const Vec3& at, const Vec3& dir) {
  ps.transform().SetPosition(at);
  // Without a usable direction the cone points straight up.
  const Vec3 d = glm::length(dir) > 1e-4f ? glm::normalize(dir) : kUp;
  // The look rotation needs a side vector that is not parallel to the direction, so within about
  // 18 degrees of vertical forward replaces up.
  const Vec3 side = std::abs(d.y) > 0.95f ? kForward : kUp;
  // quatLookAt turns -Z toward its argument, so the negated direction brings +Z onto d.
  ps.transform().SetRotation(glm::quatLookAt(-d, side));
}

}  // namespace

bool EffectEmitters::Build(GameObject& parent, int budget) {
  // Later calls only report whether all four still exist; a destroyed emitter is not made again.
  if (built_) return smoke_.Get() && dust_.Get() && sparks_.Get() && debris_.Get();
  built_ = true;
  budget = std::max(budget, 4);
  const int smokeMax = static_cast<int>(static_cast<float>(budget) * kSmokeShare);
  const int dustMax = static_cast<int>(static_cast<float>(budget) * kDustShare);
  const int sparkMax = static_cast<int>(static_cast<float>(budget) * kSparkShare);
  // Counts the others with the same floor of 1 that Emitter applies, so the total stays within the
  // budget. A budget of 4 gives 1, 1 and 0 raised to 1, which leaves 1 for debris.
  const int debrisMax = budget - std::max(1, smokeMax) - std::max(1, dustMax) - std::max(1, sparkMax);

  // clang-format off
  const EmitterLook smoke{"Tyre Smoke", 1.6f, 1.2f, 0.6f, 2.6f, {0.86f, 0.86f, 0.84f, 0.55f}, {0.9f, 0.9f, 0.9f, 0.f},
                          70.f, -0.04f, 1.5f, false, true};  // warm smoke rises a little
  // Dust hangs low and long behind the car, then settles.
  const EmitterLook dust{"Tyre Dust", 2.2f, 1.6f, 0.8f, 3.4f, DustColor(Surface::Dirt), {0.7f, 0.62f, 0.5f, 0.f},
                         60.f, 0.02f, 1.2f, false, true};
  // Sparks and debris don't face up here because Aim turns them before each burst.
  const EmitterLook sparks{"Crash Sparks", 0.45f, 7.f, 0.14f, 0.02f, {1.f, 0.85f, 0.4f, 1.f}, {1.f, 0.35f, 0.05f, 0.f},
                           60.f, 1.f, 0.8f, true, false};
  // Dark bits of trim and glass that fly out and fall.
  const EmitterLook debris{"Crash Debris", 1.3f, 5.5f, 0.16f, 0.12f, {0.16f, 0.16f, 0.18f, 1.f},
                           {0.3f, 0.32f, 0.34f, 0.f}, 75.f, 1.4f, 0.3f, false, false};
  // clang-format on
  smoke_ = Ref<ParticleSystem>(&Emitter(parent, smoke, smokeMax));
  dust_ = Ref<ParticleSystem>(&Emitter(parent, dust, dustMax));
  sparks_ = Ref<ParticleSystem>(&Emitter(parent, sparks, sparkMax));
  debris_ = Ref<ParticleSystem>(&Emitter(parent, debris, debrisMax));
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
  // Replaces the size set in Build: k = 0.5 gives 0.75, and the range is 0.5 to 1.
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
  // The upward part lifts a level direction by about 39 degrees; if away is zero, the sparks go
  // straight up.
  Aim(*ps, at, Unit(away) + kUp * 0.8f);
  ps->startSize = size;
  ps->endSize = size * 0.15f;
  ps->Emit(count);
}

// Removes the part of the velocity that points into or out of the wall, then reverses the rest.
// With normal (1, 0, 0) and velocity (-2, 0, 10), the slide is (0, 0, 10) and the result about
// (0.33, 0, -0.94). Without any slide the sparks leave along the normal.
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
