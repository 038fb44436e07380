// The traffic lane graph of the "Example" world: two lanes each way on every
// city road, cut at each crossing, with turn paths through the crossings, and
// the highway east of the city with a turnaround before the airport.
//
// A crossing is the square where two roads meet; each of its up to four arms
// has two lanes coming in and two going out. Lane 0 is the inner lane (next to
// the centre line), lane 1 the kerb lane. Right-hand traffic: straight on keeps
// the lane, right turns go from kerb lane to kerb lane, left turns from inner
// lane to inner lane; where a lane has neither (city corners), it takes the
// turns that exist.
#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/example/builders.h"

namespace fr::example {

namespace {

constexpr float kCityLimitKmh = 50.f;
constexpr float kTurnLimitKmh = 30.f;
constexpr float kHighwayLimitKmh = 110.f;
constexpr int kTurnSamples = 8;

// Arms of a crossing in this order; a heading is one of these too.
constexpr std::array<Vec2, 4> kArm = {Vec2{1.f, 0.f}, Vec2{0.f, 1.f}, Vec2{-1.f, 0.f}, Vec2{0.f, -1.f}};  // E N W S

// Right of heading U on the ground (x east, z north).
Vec2 RightOf(Vec2 u) { return {u.y, -u.x}; }
float LaneOffset(int lane) { return kLaneWidth * (0.5f + static_cast<float>(lane)); }
Vec3 Ground(Vec2 p) { return {p.x, 0.f, p.y}; }

struct Arm {
  std::array<int, 2> in{-1, -1};   // lanes arriving at the crossing along this arm
  std::array<int, 2> out{-1, -1};  // lanes leaving the crossing along this arm
  bool exists() const { return in[0] >= 0; }
};

// Points from P heading H to Q heading U: a straight line, or a quadratic
// curve round the corner where the two headings meet.
std::vector<Vec3> TurnPath(Vec2 p, Vec2 h, Vec2 q, Vec2 u) {
  if (std::abs(h.x * u.y - h.y * u.x) < 1e-3f) return {Ground(p), Ground(q)};
  const Vec2 corner = p + h * glm::dot(q - p, h);
  std::vector<Vec3> pts;
  for (int i = 0; i <= kTurnSamples; ++i) {
    const float t = static_cast<float>(i) / kTurnSamples;
    pts.push_back(Ground((1.f - t) * (1.f - t) * p + 2.f * (1.f - t) * t * corner + t * t * q));
  }
  return pts;
}

// Whether a car on POINTS (a polyline) would touch any of KEEPCLEAR: points
// a metre apart along it, with half a car's width and some room to spare.
bool Crosses(const std::vector<Vec3>& points, const std::vector<GroundRect>& keepClear) {
  constexpr float kMargin = 2.f;
  for (const GroundRect& r : keepClear) {
    // A stretch that passes farther from the centre than the corners reach
    // cannot touch it: only the few near a ramp are walked metre by metre.
    const float reach = std::hypot(r.halfWidth, r.halfLength) + kMargin + 1.f;
    const Vec2 c{r.centre.x, r.centre.z};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const Vec2 a{points[i].x, points[i].z}, b{points[i + 1].x, points[i + 1].z};
      const Vec2 ab = b - a;
      const float span = glm::dot(ab, ab);
      const float u = span > 0.f ? std::clamp(glm::dot(c - a, ab) / span, 0.f, 1.f) : 0.f;
      if (glm::length(c - (a + ab * u)) > reach) continue;
      const float length = glm::length(points[i + 1] - points[i]);
      for (float t = 0.f; t <= length; t += 1.f) {
        const Vec3 p = points[i] + (points[i + 1] - points[i]) * (length > 0.f ? t / length : 0.f);
        if (r.Contains(p, kMargin)) return true;
      }
    }
  }
  return false;
}

// The lanes as drawn, before the ones across KEEPCLEAR and the dead ends they
// leave are taken out and the rest go into the graph.
struct DraftLane {
  std::vector<Vec3> points;
  float speedLimitKmh;
  std::vector<int> next;
  bool kept = true;
};

}  // namespace

void BuildTrafficLanes(LaneGraph& g, const std::vector<GroundRect>& keepClear) {
  std::vector<DraftLane> drafts;
  auto add = [&](std::vector<Vec3> points, float limit) {
    drafts.push_back({std::move(points), limit, {}, true});
    return static_cast<int>(drafts.size()) - 1;
  };
  auto connect = [&](int from, int to) { drafts[static_cast<size_t>(from)].next.push_back(to); };
  const int n = kBlocks + 1;  // crossings per side
  std::vector<std::array<Arm, 4>> arms(static_cast<size_t>(n * n));
  auto at = [&](int i, int k) -> std::array<Arm, 4>& { return arms[static_cast<size_t>(k * n + i)]; };
  auto node = [](int i, int k) { return Vec2{RoadCentre(i), RoadCentre(k)}; };
  const float edge = kRoadWidth * 0.5f;

  // Road segments between neighbouring crossings, both ways.
  for (int k = 0; k < n; ++k)
    for (int i = 0; i + 1 < n; ++i)
      for (int axis = 0; axis < 2; ++axis) {
        // axis 0: from (i,k) east to (i+1,k); axis 1: from (k,i) north to (k,i+1).
        const int ai = axis == 0 ? i : k, ak = axis == 0 ? k : i;
        const int bi = axis == 0 ? i + 1 : k, bk = axis == 0 ? k : i + 1;
        const int forward = axis == 0 ? 0 : 1, back = forward + 2;
        const Vec2 u = kArm[static_cast<size_t>(forward)];
        const Vec2 a = node(ai, ak) + u * edge, b = node(bi, bk) - u * edge;
        for (int lane = 0; lane < 2; ++lane) {
          const Vec2 r = RightOf(u) * LaneOffset(lane);
          const int there = add({Ground(a + r), Ground(b + r)}, kCityLimitKmh);
          const int back_ = add({Ground(b - r), Ground(a - r)}, kCityLimitKmh);
          at(ai, ak)[static_cast<size_t>(forward)].out[static_cast<size_t>(lane)] = there;
          at(bi, bk)[static_cast<size_t>(back)].in[static_cast<size_t>(lane)] = there;
          at(bi, bk)[static_cast<size_t>(back)].out[static_cast<size_t>(lane)] = back_;
          at(ai, ak)[static_cast<size_t>(forward)].in[static_cast<size_t>(lane)] = back_;
        }
      }

  // The highway leaves the east edge crossing of the middle avenue (z = 0):
  // out along the eastbound carriageway, round the turnaround, back west.
  {
    std::array<Arm, 4>& east = at(kBlocks, kBlocks / 2);
    const float x0 = RoadCentre(kBlocks) + edge, ramp = x0 + 24.f, turn = kHighwayTurnX;
    for (int lane = 0; lane < 2; ++lane) {
      const float city = LaneOffset(lane), hw = kHighwayLaneOffset[static_cast<size_t>(lane)];
      const int outLane = add({{x0, 0.f, -city}, {ramp, 0.f, -hw}, {turn, 0.f, -hw}}, kHighwayLimitKmh);
      std::vector<Vec3> round;
      for (int s = 0; s <= kTurnSamples * 2; ++s) {
        const float a = 3.14159265f * static_cast<float>(s) / (kTurnSamples * 2);  // from south round east to north
        round.push_back({turn + hw * std::sin(a), 0.f, -hw * std::cos(a)});
      }
      const int uTurn = add(std::move(round), kTurnLimitKmh);
      const int inLane = add({{turn, 0.f, hw}, {ramp, 0.f, hw}, {x0, 0.f, city}}, kHighwayLimitKmh);
      connect(outLane, uTurn);
      connect(uTurn, inLane);
      east[0].out[static_cast<size_t>(lane)] = outLane;
      east[0].in[static_cast<size_t>(lane)] = inLane;
    }
  }

  // Paths through every crossing.
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i) {
      const Vec2 c = node(i, k);
      std::array<Arm, 4>& here = at(i, k);
      for (size_t from = 0; from < 4; ++from) {
        if (!here[from].exists()) continue;
        const Vec2 h = -kArm[from];  // heading of the arriving cars
        for (int lane = 0; lane < 2; ++lane) {
          const int inLane = here[from].in[static_cast<size_t>(lane)];
          const Vec2 p = c - h * edge + RightOf(h) * LaneOffset(lane);
          int made = 0;
          for (int pass = 0; pass < 2 && made == 0; ++pass)
            for (size_t to = 0; to < 4; ++to) {
              if (to == from || !here[to].exists()) continue;
              const Vec2 u = kArm[to];
              const bool straight = glm::dot(u, h) > 0.5f;
              const bool right = glm::dot(u, RightOf(h)) > 0.5f;
              const bool allowed = straight || (right ? lane == 1 : lane == 0);
              if (pass == 0 && !allowed) continue;
              if (pass == 1 && straight) continue;  // the second pass only adds the missing turns
              const int outLane = here[to].out[static_cast<size_t>(lane)];
              const Vec2 q = c + u * edge + RightOf(u) * LaneOffset(lane);
              const int path = add(TurnPath(p, h, q, u), straight ? kCityLimitKmh : kTurnLimitKmh);
              connect(inLane, path);
              connect(path, outLane);
              // A way on that a ramp closes does not count: the turns usually left out stand in.
              if (!Crosses(drafts[static_cast<size_t>(path)].points, keepClear) &&
                  !Crosses(drafts[static_cast<size_t>(outLane)].points, keepClear))
                ++made;
            }
        }
      }
    }

  // Out: the lanes across the ramps, then each lane all of whose ways on are out.
  for (DraftLane& d : drafts) d.kept = !Crosses(d.points, keepClear);
  for (bool changed = true; changed;) {
    changed = false;
    for (DraftLane& d : drafts) {
      if (!d.kept) continue;
      const bool onward =
          std::any_of(d.next.begin(), d.next.end(), [&](int k) { return drafts[static_cast<size_t>(k)].kept; });
      if (!onward) {
        d.kept = false;
        changed = true;
      }
    }
  }
  std::vector<int> index(drafts.size(), -1);
  for (size_t i = 0; i < drafts.size(); ++i)
    if (drafts[i].kept) index[i] = g.AddLane(drafts[i].points, drafts[i].speedLimitKmh);
  for (size_t i = 0; i < drafts.size(); ++i)
    for (int k : drafts[i].next)
      if (index[i] >= 0 && index[static_cast<size_t>(k)] >= 0) g.Connect(index[i], index[static_cast<size_t>(k)]);
}

}  // namespace fr::example
