#include "harness/traffic_ahead.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/traffic.h"

namespace fr {

namespace {

Vec3 Flat(Vec3 v) {
  v.y = 0.f;
  return v;
}

constexpr float kStep = 0.1f;  // seconds between the judged moments

}  // namespace

void TrafficAhead::Look(const Vec3& at, float range) {
  cars_.clear();
  TrafficSpawner* spawner = FindObjectOfType<TrafficSpawner>();
  if (!spawner) return;
  for (const TrafficCar* t : spawner->cars()) {
    const Transform& tr = t->transform();
    const Vec3 p = tr.position();
    if (glm::length(Flat(p - at)) > range) continue;
    Vec3 f = Flat(tr.forward());
    const float len = glm::length(f);
    if (len < 1e-3f) continue;
    cars_.push_back({p, f / len, t->speed(), t->look.size.x * 0.5f, t->look.size.z * 0.5f});
  }
}

float TrafficAhead::Contact(const Vec3& from, const Vec3& toward, float speedNow, float speed, float horizon,
                            const Car** who) const {
  Vec3 dir = Flat(toward - from);
  const float len = glm::length(dir);
  dir = len > 1e-3f ? dir / len : Vec3{0.f, 0.f, 1.f};
  const Vec3 right{dir.z, 0.f, -dir.x};
  float first = kNever;
  for (const Car& c : cars_) {
    const Vec3 start = Flat(c.position - from);
    // A car with the driven one straight ahead of it stops short of it (the
    // traffic stops for what it sees in front), as far as its brakes let it,
    // unless the run heads into it.
    const Vec3 cRight{c.forward.z, 0.f, -c.forward.x};
    const float inFront = -glm::dot(start, c.forward);
    float travel = kNever;  // how far it goes on
    if (inFront > 0.f && glm::dot(dir, c.forward) > -0.5f &&
        std::fabs(glm::dot(start, cRight)) < c.halfWidth + kHalfWidth)
      travel = std::max(inFront - c.halfLength - kHalfLength - kEndRoom, c.speed * c.speed / (2.f * kTrafficBraking));
    // The car's reach along the run and across it; one going across the run
    // (at a crossing, turning) is given more room, as it may turn or stop.
    const float along = std::fabs(glm::dot(c.forward, dir)), across = std::fabs(glm::dot(c.forward, right));
    const float extra = along < 0.9f ? kCrossRoom : 0.f;
    const float reachAlong = along * c.halfLength + across * c.halfWidth + kHalfLength + kEndRoom + extra;
    const float reachAcross = across * c.halfLength + along * c.halfWidth + kHalfWidth + kSideRoom + extra;
    if (glm::dot(start, dir) < -(reachAlong - kEndRoom)) continue;  // behind: it stops for what it has ahead
    // Where a car crossing the run will be is only known for a moment ahead
    // (it turns, it stops); the run is judged again every frame.
    const float until = along < 0.9f ? std::min(horizon, kCrossingHorizon) : horizon;
    float x = 0.f, v = speedNow;
    for (float t = 0.f; t <= until && t < first; t += kStep) {
      const Vec3 r = start + c.forward * std::min(c.speed * t, travel) - dir * x;
      if (std::fabs(glm::dot(r, dir)) < reachAlong && std::fabs(glm::dot(r, right)) < reachAcross) {
        first = t;
        if (who) *who = &c;
        break;
      }
      v = v > speed ? std::max(speed, v - kBraking * kStep) : std::min(speed, v + kSpeedingUp * kStep);
      x += v * kStep;
    }
  }
  return first;
}

}  // namespace fr
