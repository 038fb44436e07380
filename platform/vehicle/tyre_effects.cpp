#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

constexpr float kMarkWidth = 0.22f;                       // metres
constexpr float kSmokeRateMin = 12.f;                     // particles a second from a wheel just sliding
constexpr float kSmokeRateMax = 70.f;                     // and from one sliding flat out
constexpr float kSparkImpact = 6.f;                       // m/s of speed a hit takes off for sparks
constexpr float kSparkGap = 0.15f;                        // seconds between two bursts
constexpr float kSmokeShare = 0.75f;                      // of the particle budget; the rest is sparks
const Quat kFacingUp = QuatFromEuler({-90.f, 0.f, 0.f});  // an emitter's +Z turned to +Y

ParticleSystem& Emitter(GameObject& car, const char* name) {
  GameObject& go = car.scene().CreateObject(name, &car.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.rateOverTime = 0.f;
  ps.worldSpace = true;
  return ps;
}

}  // namespace

float TyreEffects::Slide(const VehicleWheel& wheel) {
  if (!wheel.isGrounded) return 0.f;
  // A tyre at its grip limit loses a little of its demand without sliding:
  // the forward share counts at 60% so only a real spin or lock reads as one.
  return std::clamp(std::max(std::abs(wheel.sidewaysSlip), 0.6f * wheel.forwardSlip), 0.f, 1.f);
}

ParticleSystem* TyreEffects::smoke() const { return smoke_.Get(); }
ParticleSystem* TyreEffects::sparks() const { return sparks_.Get(); }

void TyreEffects::Start() {
  const RenderSystem* rs = RenderSystem::Find();
  off_ = !runHeadless && (!rs || rs->isHeadless());
}

bool TyreEffects::Build() {
  if (built_) return smoke_.Get() && sparks_.Get();
  built_ = true;
  const int budget = std::max(QualityProfileFor(QualitySettings::GetQualityLevel()).tyreParticles, 4);

  ParticleSystem& smoke = Emitter(gameObject(), "Tyre Smoke");
  smoke.maxParticles = std::max(1, static_cast<int>(static_cast<float>(budget) * kSmokeShare));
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

  ParticleSystem& sparks = Emitter(gameObject(), "Crash Sparks");
  sparks.maxParticles = std::max(1, budget - smoke.maxParticles);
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
  return true;
}

void TyreEffects::LateUpdate() {
  if (off_) return;
  const VehicleController* car = GetComponent<VehicleController>();
  const float dt = Time::deltaTime();
  if (!car || dt <= 0.f || !Build()) return;
  ParticleSystem* smoke = smoke_.Get();
  if (!marks_.Get()) {
    marks_ = Ref<SkidMarks>(&SkidMarks::Find());
    track0_ = marks_.Get()->ReserveTracks(4);
  }
  SkidMarks& marks = *marks_.Get();

  for (int i = 0; i < 4; ++i) {
    const VehicleWheel& w = car->wheels()[static_cast<size_t>(i)];
    const float slide = Slide(w);
    if (slide <= kSlideStart || car->speed() < 2.f) {
      marks.EndTrack(track0_ + i);
      smokeDebt_[i] = 0.f;
      continue;
    }
    const float k = std::clamp((slide - kSlideStart) / (1.f - kSlideStart), 0.f, 1.f);
    marks.AddPoint(track0_ + i, w.contactPoint, w.contactNormal, kMarkWidth, 0.45f + 0.55f * k);
    smokeDebt_[i] += dt * (kSmokeRateMin + (kSmokeRateMax - kSmokeRateMin) * k);
    const int n = static_cast<int>(smokeDebt_[i]);
    if (n <= 0) continue;
    smokeDebt_[i] -= static_cast<float>(n);
    smoke->transform().SetPosition(w.contactPoint + w.contactNormal * 0.2f);
    smoke->startSize = 0.5f + 0.5f * k;
    smoke->Emit(n);
  }

  // Sparks where the body struck: on the side of the box the car was moving toward.
  const Rigidbody* rb = car->rigid();
  const Vec3 velocity = rb ? rb->velocity() : Vec3{0.f};
  sinceSparks_ += dt;
  if (car->lastImpact() >= kSparkImpact && sinceSparks_ >= kSparkGap && glm::length(lastVelocity_) > 1.f) {
    sinceSparks_ = 0.f;
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * glm::normalize(lastVelocity_);
    const Vec3 half = car->design.bodySize * 0.5f;
    const float reach = std::min(std::abs(local.x) > 1e-4f ? half.x / std::abs(local.x) : 1e9f,
                                 std::abs(local.z) > 1e-4f ? half.z / std::abs(local.z) : 1e9f);
    const Vec3 at = t.TransformPoint(Vec3{local.x * reach, 0.5f, local.z * reach});
    ParticleSystem* sparks = sparks_.Get();
    sparks->transform().SetPosition(at);
    const Vec3 away = glm::normalize(-glm::normalize(lastVelocity_) + kUp * 0.8f);
    sparks->transform().SetRotation(glm::quatLookAt(-away, kUp));
    sparks->Emit(static_cast<int>(std::clamp(car->lastImpact() * 2.5f, 12.f, 60.f)));
  }
  lastVelocity_ = velocity;
}

void TyreEffects::OnDisable() {
  if (SkidMarks* marks = marks_.Get())
    for (int i = 0; i < 4; ++i) marks->EndTrack(track0_ + i);
}

}  // namespace fr
