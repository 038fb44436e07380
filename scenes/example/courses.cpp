// Mission start volumes with their markers, the five ramp sets, the two drift
// courses and the two time-attack courses. Every course is a root object (off
// until its mission starts) holding its gates; its chain lists the gates in
// order and ends with the mission's end volume. Only the first gate is on.
#include <cmath>

#include "scenes/example/builders.h"

namespace fr::example {

namespace {

float YawOf(const Vec3& from, const Vec3& to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

Transform* ZoneOf(const ExampleWorld& w, int zone) {
  GameObject* go = (zone == 0 ? w.city : zone == 1 ? w.airport : w.offRoad).Get();
  return go ? &go->transform() : nullptr;
}

// A gate: the trigger across the way and two posts with a banner over it.
GameObject& Gate(const WorldLook& look, Transform& parent, const std::string& name, const std::string& tag,
                 const Vec3& at, float yaw, float width, bool end) {
  GameObject& g = AddTrigger(&parent, name, tag, at, {width, 6.f, 3.f}, yaw);
  const auto& mat = end ? look.endGate : look.checkpoint;
  auto post = Mesh::Cylinder(0.35f, 6.f, 10);
  AddVisual(&g.transform(), "PostL", post, mat, {-width * 0.5f, 3.f, 0.f});
  AddVisual(&g.transform(), "PostR", post, mat, {width * 0.5f, 3.f, 0.f});
  AddVisual(&g.transform(), "Banner", Mesh::Box({width, 1.2f, 0.3f}), mat, {0.f, 6.2f, 0.f});
  return g;
}

Course MakeCourse(const WorldLook& look, const ExampleWorld& w, int zone, const std::string& name,
                  const std::vector<Vec3>& gates, const std::string& endTag, float width) {
  Course c;
  GameObject& root = AddGroup(ZoneOf(w, zone), name);
  c.root = Ref<GameObject>(root);
  for (size_t i = 0; i < gates.size(); ++i) {
    const bool end = i + 1 == gates.size();
    const Vec3 prev = i == 0 ? gates[0] - (gates[1] - gates[0]) : gates[i - 1];
    GameObject& g = Gate(look, root.transform(), end ? endTag : "Checkpoint" + std::to_string(i + 1),
                         end ? endTag : "MissionCheckpoint", gates[i], YawOf(prev, gates[i]), width, end);
    if (i > 0) g.SetActive(false);
    c.chain.emplace_back(g);
  }
  root.SetActive(false);
  return c;
}

GameObject& StartVolume(const WorldLook& look, ExampleWorld& w, int zone, const std::string& tag, const Vec3& at,
                        float yaw) {
  GameObject& s = AddTrigger(ZoneOf(w, zone), tag, tag, at, {10.f, 4.f, 10.f}, yaw);
  AddVisual(&s.transform(), "Ring", Mesh::Cylinder(5.f, 0.12f, 28), look.startMarker, {0.f, 0.08f, 0.f});
  AddVisual(&s.transform(), "Beam", Mesh::Cylinder(1.2f, 30.f, 12), look.startBeam, {0.f, 15.f, 0.f});
  AddVisual(&s.transform(), "Arrow", Mesh::Wedge({3.f, 0.15f, 4.f}), look.endGate, {0.f, 0.2f, 2.f});
  w.missionStartPoints.emplace_back(s);
  return s;
}

// A kicker ramp AT metres along DIR from ORIGIN (its centre), on the ground
// height GROUND, and GAP metres past its lip the landing: a short rise a car
// that falls short rolls up (never a wall to stop dead against), then the
// SLOPE metres long way down.
void Jump(const WorldLook& look, ExampleWorld& w, Transform& root, const Vec3& origin, float yaw, float at,
          float ground, int n, float gap = 23.f, float slope = 20.f) {
  constexpr float kHeight = 2.6f, kKick = 14.f, kRise = 7.f;
  const Quat q = QuatFromEuler({0.f, yaw, 0.f});
  const Vec3 dir = q * kForward;
  auto wedge = [&](const std::string& name, Vec3 size, float along, float turn) {
    const Vec3 c = origin + dir * along;
    GameObject& o = AddVisual(&root, name + std::to_string(n), Mesh::Wedge(size), look.ramp,
                              {c.x, ground + size.y * 0.5f, c.z}, {0.f, yaw + turn, 0.f});
    AddMeshCollider(o, *Mesh::Wedge(size));
    w.rampGround.push_back({c, size.x * 0.5f, size.z * 0.5f, yaw + turn});
  };
  wedge("Kicker", {9.f, kHeight, kKick}, at, 0.f);
  const float lip = at + kKick * 0.5f;
  wedge("ShortRise", {11.f, kHeight, kRise}, lip + gap - kRise * 0.5f, 0.f);
  wedge("Landing", {11.f, kHeight, slope}, lip + gap + slope * 0.5f, 180.f);
}

std::vector<Vec3> Along(const Vec3& origin, float yaw, std::initializer_list<float> distances) {
  std::vector<Vec3> out;
  const Vec3 dir = QuatFromEuler({0.f, yaw, 0.f}) * kForward;
  for (float d : distances) out.push_back(origin + dir * d);
  return out;
}

// N evenly spaced points along the closed polyline P (from its start, excluding it).
std::vector<Vec3> Spaced(const std::vector<Vec3>& p, int n, float stopShort) {
  float total = 0.f;
  for (size_t i = 0; i + 1 < p.size(); ++i) total += glm::length(p[i + 1] - p[i]);
  std::vector<Vec3> out;
  for (int k = 1; k <= n; ++k) {
    float want = total * static_cast<float>(k) / static_cast<float>(n) - (k == n ? stopShort : 0.f);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const float seg = glm::length(p[i + 1] - p[i]);
      if (want <= seg) {
        out.push_back(p[i] + (p[i + 1] - p[i]) * (want / seg));
        break;
      }
      want -= seg;
    }
  }
  return out;
}

}  // namespace

void BuildCourses(const WorldLook& look, ExampleWorld& w) {
  const float lane = kLaneWidth * 1.5f;
  // Stunt 1: north along the avenue at x = 200. Stunt 2: east along the street at z = -300.
  struct Stunt {
    int zone;
    Vec3 origin;
    float yaw;
    float ground;
  };
  const Stunt stunts[5] = {
      {0, {RoadCentre(6) + lane, 0.f, -380.f}, 0.f, 0.f},
      {0, {-380.f, 0.f, RoadCentre(1) - lane}, 90.f, 0.f},
      {1, {1720.f, 0.f, 280.f}, 90.f, 0.f},
      {2, {kOffRoadRoadX - 4.f, 0.f, kOffRoadMinZ + kOffRoadSize - 20.f}, 180.f, 0.f},
      {1, {3880.f, 0.f, kRunwayZ - 12.f}, 270.f, 0.f},
  };
  for (int i = 0; i < 5; ++i) {
    const Stunt& s = stunts[i];
    const std::string n = std::to_string(i + 1);
    StartVolume(look, w, s.zone, "Mission" + n + "Start", s.origin, s.yaw);
    std::vector<Vec3> gates = Along(s.origin, s.yaw, {110.f, 250.f, 320.f});
    if (i == 0) gates = Along(s.origin, s.yaw, {160.f, 285.f, 345.f});  // after the longer run-up
    if (i == 3) gates = Along(s.origin, s.yaw, {90.f, 150.f, 190.f});   // stays on the flat way in
    Course c = MakeCourse(look, w, s.zone, "Ramps" + n, gates, "Mission" + n + "End", 18.f);
    Transform& root = c.root.Get()->transform();
    if (i == 0) {
      // The first stunt a newcomer meets: a long run-up and a shorter gap, so
      // the starter car clears it at full throttle without nitro.
      Jump(look, w, root, s.origin, s.yaw, 90.f, s.ground, 0, 17.f, 32.f);
      Jump(look, w, root, s.origin, s.yaw, 205.f, s.ground, 1, 17.f, 32.f);
    } else if (i == 3) {
      Jump(look, w, root, s.origin, s.yaw, 40.f, s.ground, 0);
      Jump(look, w, root, s.origin, s.yaw, 105.f, s.ground, 1);
    } else {
      Jump(look, w, root, s.origin, s.yaw, 40.f, s.ground, 0);
      Jump(look, w, root, s.origin, s.yaw, 160.f, s.ground, 1);
      if (i >= 2) Jump(look, w, root, s.origin, s.yaw, 258.f, s.ground, 2);
    }
    w.ramps[static_cast<size_t>(i)] = c;
  }

  // Drift 1: an oval of gates round the cargo apron. Drift 2: a slalom down the runway and back.
  {
    const Vec3 centre{3400.f, 0.f, 134.f};
    std::vector<Vec3> gates;
    for (int k = 1; k <= 11; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 10.5f;
      gates.push_back(centre + Vec3{-std::cos(a) * 320.f, 0.f, std::sin(a) * 95.f});
    }
    const Vec3 start = centre + Vec3{-320.f, 0.f, 0.f};
    StartVolume(look, w, 1, "DriftMissionStart1", start, 0.f);
    w.driftCourses[0] = MakeCourse(look, w, 1, "DriftCourse1", gates, "DriftMissionEnd1", 24.f);
  }
  {
    std::vector<Vec3> gates;
    for (int k = 0; k < 11; ++k) {
      const float x = 1800.f + 190.f * static_cast<float>(k);
      gates.push_back({x, 0.f, kRunwayZ + (k % 2 ? 14.f : -14.f)});
    }
    StartVolume(look, w, 1, "DriftMissionStart2", {1640.f, 0.f, kRunwayZ}, 90.f);
    w.driftCourses[1] = MakeCourse(look, w, 1, "DriftCourse2", gates, "DriftMissionEnd2", 26.f);
  }

  // Time attack 1: a 2.2 km lap of the city; time attack 2: the off-road dirt loop.
  {
    const float w1 = RoadCentre(1), e1 = RoadCentre(7), s1 = RoadCentre(2), n1 = RoadCentre(7);
    const std::vector<Vec3> lap = {{w1 + lane, 0.f, -150.f},    {w1 + lane, 0.f, n1 - lane},
                                   {e1 - lane, 0.f, n1 - lane}, {e1 - lane, 0.f, s1 + lane},
                                   {w1 + lane, 0.f, s1 + lane}, {w1 + lane, 0.f, -150.f}};
    StartVolume(look, w, 0, "TimeAttackStart1", lap[0], 0.f);
    w.timeCourses[0] = MakeCourse(look, w, 0, "TimeCourse1", Spaced(lap, 11, 25.f), "TimeAttackEnd1", 18.f);
  }
  {
    std::vector<Vec3> loop;
    for (int k = 0; k <= 44; ++k) loop.push_back(DirtTrackPoint(k, 44));
    const Vec3 start = DirtTrackPoint(0, 44);
    StartVolume(look, w, 2, "TimeAttackStart2", start, YawOf(start, DirtTrackPoint(1, 44)));
    w.timeCourses[1] = MakeCourse(look, w, 2, "TimeCourse2", Spaced(loop, 11, 30.f), "TimeAttackEnd2", 18.f);
  }
}

}  // namespace fr::example
