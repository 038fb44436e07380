#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/vehicle.h"
#include "platform/vehicle/effect_emitters.h"

namespace fr {

namespace {

constexpr float kMarkWidth = 0.22f;  // metres
constexpr float kSparkImpact = 6.f;  // m/s of speed a hit takes off for sparks
constexpr float kSparkGap = 0.15f;   // seconds between two bursts
constexpr float kDustFullKmh = 90.f;
// Ground this loose takes no rubber: a slide on it throws dust, not smoke.
constexpr float kLooseGround = 0.5f;
// Sparks a second from a scrape: a base and more for each m/s of sliding.
constexpr float kScrapeSparkRate = 30.f, kScrapeSparkRatePerSpeed = 8.f;

}  // namespace

float TyreEffects::Slide(const VehicleWheel& wheel) {
  if (!wheel.isGrounded) return 0.f;
  // A tyre at its grip limit loses a little of its demand without sliding:
  // the forward share counts at 60% so only a real spin or lock reads as one.
  return std::clamp(std::max(std::abs(wheel.sidewaysSlip), 0.6f * wheel.forwardSlip), 0.f, 1.f);
}

TyreEffects::TyreEffects() : emitters_(std::make_unique<detail::EffectEmitters>()) {}
TyreEffects::~TyreEffects() = default;

ParticleSystem* TyreEffects::smoke() const { return emitters_->smoke(); }
ParticleSystem* TyreEffects::dust() const { return emitters_->dust(); }
ParticleSystem* TyreEffects::sparks() const { return emitters_->sparks(); }
ParticleSystem* TyreEffects::debris() const { return emitters_->debris(); }
int TyreEffects::liveParticles() const { return emitters_->live(); }

void TyreEffects::Start() {
  const RenderSystem* rs = RenderSystem::Find();
  off_ = !runHeadless && (!rs || rs->isHeadless());
}

void TyreEffects::LateUpdate() {
  if (off_) return;
  const VehicleController* car = GetComponent<VehicleController>();
  const float dt = Time::deltaTime();
  if (!car || dt <= 0.f) return;
  if (!emitters_->Build(gameObject(), QualityProfileFor(QualitySettings::GetQualityLevel()).tyreParticles)) return;
  detail::EffectEmitters& fx = *emitters_;
  if (!marks_.Get()) {
    marks_ = Ref<SkidMarks>(&SkidMarks::Find());
    track0_ = marks_.Get()->ReserveTracks(4);
  }
  SkidMarks& marks = *marks_.Get();
  const float speed = car->speed();

  for (int i = 0; i < 4; ++i) {
    const VehicleWheel& w = car->wheels()[static_cast<size_t>(i)];
    const float loose = w.isGrounded ? SurfaceInfoOf(w.surface).dust : 0.f;
    const float slide = Slide(w);
    const bool sliding = slide > kSlideStart && speed >= 2.f;
    const float k = sliding ? std::clamp((slide - kSlideStart) / (1.f - kSlideStart), 0.f, 1.f) : 0.f;
    // Loose ground: dust from every rolling wheel, thicker with the speed and
    // the slide; no rubber marks or smoke there.
    if (loose > 0.f && speed >= 8.f) {
      const float pace = std::clamp(speed / kDustFullKmh, 0.f, 1.f);
      dustDebt_[i] += dt * loose * (detail::EffectEmitters::kDustRate * pace + (sliding ? 30.f * (0.5f + k) : 0.f));
      const int n = static_cast<int>(dustDebt_[i]);
      dustDebt_[i] -= static_cast<float>(n);
      fx.Dust(w.contactPoint, w.contactNormal, w.surface, n);
    } else {
      dustDebt_[i] = 0.f;
    }
    if (!sliding || loose >= kLooseGround) {
      marks.EndTrack(track0_ + i);
      smokeDebt_[i] = 0.f;
      continue;
    }
    marks.AddPoint(track0_ + i, w.contactPoint, w.contactNormal, kMarkWidth, 0.45f + 0.55f * k);
    smokeDebt_[i] += dt * (detail::EffectEmitters::kSmokeRateMin +
                           (detail::EffectEmitters::kSmokeRateMax - detail::EffectEmitters::kSmokeRateMin) * k);
    const int n = static_cast<int>(smokeDebt_[i]);
    smokeDebt_[i] -= static_cast<float>(n);
    fx.Smoke(w.contactPoint, w.contactNormal, k, n);
  }

  // Scraping along a wall, a barrier or a car: a stream of sparks where the
  // body slides, thicker the faster it slides.
  const Rigidbody* rb = car->rigid();
  const Vec3 velocity = rb ? rb->velocity() : Vec3{0.f};
  if (const ContactPoint* scrape = car->scrape()) {
    scrapeDebt_ += dt * (kScrapeSparkRate + kScrapeSparkRatePerSpeed * scrape->slideSpeed);
    const int n = static_cast<int>(scrapeDebt_);
    scrapeDebt_ -= static_cast<float>(n);
    fx.Sparks(scrape->point, detail::EffectEmitters::ScrapeSparkDirection(scrape->normal, velocity), n,
              detail::EffectEmitters::kScrapeSparkSize);
  } else {
    scrapeDebt_ = 0.f;
  }

  // A hard hit: a burst of sparks and, harder still, bits of the car, from
  // the side of the box the car was moving toward.
  sinceSparks_ += dt;
  if (car->lastImpact() >= kSparkImpact && sinceSparks_ >= kSparkGap && glm::length(lastVelocity_) > 1.f) {
    sinceSparks_ = 0.f;
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * glm::normalize(lastVelocity_);
    const Vec3 half = car->design.bodySize * 0.5f;
    const float reach = std::min(std::abs(local.x) > 1e-4f ? half.x / std::abs(local.x) : 1e9f,
                                 std::abs(local.z) > 1e-4f ? half.z / std::abs(local.z) : 1e9f);
    const Vec3 at = t.TransformPoint(Vec3{local.x * reach, 0.5f, local.z * reach});
    const Vec3 away = -glm::normalize(lastVelocity_);
    fx.Sparks(at, away, static_cast<int>(std::clamp(car->lastImpact() * 2.5f, 12.f, 60.f)));
    if (car->lastImpact() >= kDebrisImpact)
      fx.Debris(at, away, static_cast<int>(std::clamp(car->lastImpact() * 1.5f, 10.f, 40.f)));
  }
  lastVelocity_ = velocity;
}

void TyreEffects::OnDisable() {
  if (SkidMarks* marks = marks_.Get())
    for (int i = 0; i < 4; ++i) marks->EndTrack(track0_ + i);
}

}  // namespace fr
