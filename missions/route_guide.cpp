#include "missions/route_guide.h"

#include <cmath>

#include "kernel/mission_table.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/vehicle_link.h"

namespace fr {

namespace {

Vec2 Flat(const Vec3& p) { return {p.x, p.z}; }

bool PlayerAt(Vec2* at) {
  const GameObject* car = PlayerVehicleObject();
  if (!car) return false;
  *at = Flat(car->transform().position());
  return true;
}

}  // namespace

bool StartRingOut(int index, Vec2* at) {
  const MissionStartPointHolder* points = MissionStartPointHolder::Instance();
  if (!points || index < 0 || static_cast<size_t>(index) >= points->MissionStartPoints.size()) return false;
  const GameObject* o = points->MissionStartPoints[static_cast<size_t>(index)].Get();
  // The ring itself is out (a mission hides them all); its zone may be switched off while the car is elsewhere.
  if (!o || !o->activeSelf()) return false;
  *at = Flat(o->transform().position());
  return true;
}

void RouteGuide::Choose(int index) {
  chosen_ = index >= 0 && index < kMissionCount ? index : -1;
  Refresh();
}

int RouteGuide::NearestMission() const {
  Vec2 from;
  if (!PlayerAt(&from)) return -1;
  std::vector<Vec2> goals;
  std::vector<int> which;
  for (int i = 0; i < kMissionCount; ++i)
    if (Vec2 at; StartRingOut(i, &at)) {
      goals.push_back(at);
      which.push_back(i);
    }
  if (goals.empty()) return -1;
  const std::vector<float> d = roads.DistancesTo(from, goals);
  size_t best = 0;
  for (size_t i = 1; i < d.size(); ++i)
    if (d[i] < d[best]) best = i;
  return which[best];
}

RouteGuide::Goal RouteGuide::FindGoal(bool searchNearest) const {
  Goal g;
  const Hudscript* hud = Hudscript::Instance();
  if (hud && hud->MissionRunning()) {
    if (const CheckpointsHolder* chain = CheckpointsHolder::Active())
      for (size_t i = 0; i < chain->Checkpoints.size(); ++i)
        if (const GameObject* o = chain->Checkpoints[i].Get(); o && o->activeInHierarchy()) {
          g.valid = true;
          g.at = Flat(o->transform().position());
          g.finish = i + 1 == chain->Checkpoints.size();
          return g;
        }
    return g;  // no way to show while the countdown holds the car
  }
  int m = chosen_;
  if (Vec2 at; m >= 0 && StartRingOut(m, &at)) {
    g = {true, at, m, false};
    return g;
  }
  // The nearest by road takes a search over the roads: between refreshes the
  // nearest ring found last stands while it is out.
  m = searchNearest ? NearestMission() : goal_.mission;
  if (Vec2 at; m >= 0 && StartRingOut(m, &at)) g = {true, at, m, false};
  return g;
}

void RouteGuide::Refresh() {
  nextRefresh_ = Time::time() + refreshSeconds;
  goal_ = FindGoal(true);
  route_ = {};
  Vec2 from;
  const bool shown = goal_.valid && PlayerAt(&from) && glm::length(goal_.at - from) > arrivedWithin;
  if (shown) route_ = roads.FindRoute(from, goal_.at);
  if (MiniMap* m = map.Get()) m->route = route_.points;
  SetActiveIf(labels, shown);
  if (!shown) return;
  SetLabel(distanceLabel, std::to_string(static_cast<int>(std::lround(route_.length))) + " m");
  if (goal_.mission >= 0)
    SetLabel(goalLabel, std::string(kMissions[static_cast<size_t>(goal_.mission)].title));
  else
    SetLabel(goalLabel, goal_.finish ? "Finish" : "Checkpoint");
}

void RouteGuide::LateUpdate() {
  // A goal that went (a mission started, a checkpoint passed) is replaced at once.
  const Goal now = FindGoal(false);
  const bool changed =
      now.valid != goal_.valid || now.mission != goal_.mission || glm::length(now.at - goal_.at) > 0.5f;
  if (changed || Time::time() >= nextRefresh_) Refresh();
}

}  // namespace fr
