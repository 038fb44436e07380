/*
 * Each late update takes the player car's place and heading on the ground plane, asks Warns about
 * them and switches the message to match; without a car it is hidden.
 */
#include "missions/world_edge_warning.h"

#include <cmath>

#include "missions/vehicle_link.h"

namespace fr {

bool WorldEdgeWarning::Warns(Vec2 p, Vec2 forward) const {
  if (!(max.x > min.x && max.y > min.y)) return false;  // no bounds given
  if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return true;
  const float len = glm::length(forward);
  // A car pointing straight up or down has no ground heading to normalise.
  if (!(len > 1e-4f)) return false;
  const Vec2 f = forward / len;
  // Each side: how far in, and the way out through it.
  const struct {
    float distance;
    Vec2 out;
  } sides[4] = {
      {p.x - min.x, {-1.f, 0.f}}, {max.x - p.x, {1.f, 0.f}}, {p.y - min.y, {0.f, -1.f}}, {max.y - p.y, {0.f, 1.f}}};
  // With facing 0.3, only headings within about 72 degrees of the way out count.
  for (const auto& s : sides)
    if (s.distance < warnWithin && glm::dot(f, s.out) > facing) return true;
  return false;
}

void WorldEdgeWarning::LateUpdate() {
  bool show = false;
  if (const GameObject* car = PlayerVehicleObject()) {
    const Vec3 p = car->transform().position(), f = car->transform().forward();
    show = Warns({p.x, p.z}, {f.x, f.z});
  }
  if (GameObject* m = message.Get(); m && m->activeSelf() != show) m->SetActive(show);
}

}  // namespace fr
