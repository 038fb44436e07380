// The particle emitters behind a car's effects, shared by the player's
// TyreEffects and the traffic's TrafficEffects so both look the same: tyre
// smoke, dust off loose ground, sparks and crash debris. Each is a world-space
// ParticleSystem that is moved to where it emits, so one set serves any
// number of wheels or cars. Private to platform/. Main thread only.
#pragma once

#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr::detail {

class EffectEmitters {
 public:
  // Shares of the budget: smoke, dust, sparks, and the rest debris.
  static constexpr float kSmokeShare = 0.45f, kDustShare = 0.3f, kSparkShare = 0.17f;
  // A sliding wheel's smoke (or dust on loose ground) per second, from just
  // sliding to flat out, and a rolling wheel's dust at full speed.
  static constexpr float kSmokeRateMin = 12.f, kSmokeRateMax = 70.f, kDustRate = 45.f;

  // Makes the four emitters under PARENT, BUDGET live particles between them
  // (at least one each). False when they are gone (their objects destroyed).
  bool Build(GameObject& parent, int budget);
  bool built() const { return built_; }
  ParticleSystem* smoke() const { return smoke_.Get(); }
  ParticleSystem* dust() const { return dust_.Get(); }
  ParticleSystem* sparks() const { return sparks_.Get(); }
  ParticleSystem* debris() const { return debris_.Get(); }
  // Live particles of all four.
  int live() const;

  // COUNT smoke puffs at POINT (a tyre's contact) of a slide of strength K 0..1.
  void Smoke(const Vec3& point, const Vec3& normal, float k, int count);
  // COUNT dust puffs at POINT thrown up off SURFACE.
  void Dust(const Vec3& point, const Vec3& normal, Surface surface, int count);
  // COUNT sparks from AT flying out along AWAY (and up), SIZE metres across
  // at first (a scrape's stream is coarser than a hit's burst).
  static constexpr float kHitSparkSize = 0.14f, kScrapeSparkSize = 0.26f;
  void Sparks(const Vec3& at, const Vec3& away, int count, float size = kHitSparkSize);
  // The sparks' way out of a scrape at a contact with NORMAL (toward the car)
  // while the car moves at VELOCITY: back along the slide, a little off the wall.
  static Vec3 ScrapeSparkDirection(const Vec3& normal, const Vec3& velocity);
  // COUNT bits of the body and glass from AT, thrown out along AWAY.
  void Debris(const Vec3& at, const Vec3& away, int count);

 private:
  Ref<ParticleSystem> smoke_, dust_, sparks_, debris_;
  bool built_ = false;
};

}  // namespace fr::detail
