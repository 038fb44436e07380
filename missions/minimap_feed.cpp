/*
 * Rewrites the minimap's centre, heading and marker list from the scene in LateUpdate, after the
 * frame's movement. Diamonds and cameras come from lists that Gather fills on the first pass with
 * a map and a car, while start points and checkpoints are read afresh from their holders. If the
 * map or the car is missing, the pass ends before touching anything and the previous markers stay.
 */
#include "missions/minimap_feed.h"

#include <cmath>

#include "kernel/speed_camera_table.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/vehicle_link.h"

namespace fr {

namespace {

Vec2 Flat(const Vec3& p) { return {p.x, p.z}; }

}  // namespace

void MinimapFeed::Gather() {
  gathered_ = true;
  const Scene* scene = SceneManager::GetActiveScene();
  if (!scene) return;
  for (GameObject* o : scene->objects()) {
    if (o->CompareTag("Diamond"))
      diamonds_.emplace_back(o);
    else if (SpeedCameraForTag(o->tag()))
      cameras_.emplace_back(o);
  }
}

void MinimapFeed::LateUpdate() {
  MiniMap* m = map.Get();
  GameObject* car = PlayerVehicleObject();
  if (!m || !car) return;
  if (!gathered_) Gather();
  const Transform& t = car->transform();
  m->centre = Flat(t.position());
  const Vec3 f = t.forward();
  // Zero is +Z and angles grow towards +X, so a forward of (1, 0, 0) gives 90 degrees. A car
  // standing on its nose has almost no flat direction, and the last heading is kept.
  if (std::abs(f.x) + std::abs(f.z) > 1e-3f) m->heading = glm::degrees(std::atan2(f.x, f.z));
  m->player = m->centre;
  m->playerHeading = m->heading;

  m->markers.clear();
  auto add = [m](const GameObject& o, Color c, float size, MiniMap::MarkerShape shape, bool pin) {
    m->markers.push_back({Flat(o.transform().position()), c, size, shape, pin});
  };
  // A point at full range on both axes is range times the square root of 2 away: with range 100
  // and diamondReach 1, diamonds under about 141 are listed.
  const float reach = m->range * std::sqrt(2.f) * diamondReach;
  for (const Ref<GameObject>& d : diamonds_)
    if (const GameObject* o = d.Get();
        o && o->activeInHierarchy() && glm::length(Flat(o->transform().position()) - m->centre) < reach)
      add(*o, kDiamondColor, 9.f, MiniMap::MarkerShape::Dot, false);
  for (const Ref<GameObject>& c : cameras_)
    if (const GameObject* o = c.Get(); o && o->activeInHierarchy())
      add(*o, kCameraColor, 13.f, MiniMap::MarkerShape::Square, false);

  const Hudscript* hud = Hudscript::Instance();
  const bool running = hud && hud->MissionRunning();
  if (const MissionStartPointHolder* points = MissionStartPointHolder::Instance())
    for (const Ref<GameObject>& p : points->MissionStartPoints)
      if (const GameObject* o = p.Get(); o && o->activeInHierarchy())
        add(*o, kStartColor, 20.f, MiniMap::MarkerShape::Ring, !running);
  if (running)
    if (const CheckpointsHolder* chain = CheckpointsHolder::Active())
      for (size_t i = 0; i < chain->Checkpoints.size(); ++i)
        if (const GameObject* o = chain->Checkpoints[i].Get(); o && o->activeInHierarchy()) {
          // Only the first active element is marked, and it counts as the finish when it is last
          // in the chain: index 3 of 4.
          const bool finish = i + 1 == chain->Checkpoints.size();
          add(*o, finish ? kFinishColor : kCheckpointColor, 18.f, MiniMap::MarkerShape::Dot, true);
          break;
        }
}

}  // namespace fr
