/*
 * Stores lanes as polylines with running distances, and works out where a distance along a lane
 * lies and which lanes conflict. Distances along a lane are measured in three dimensions, while
 * shared ends, crossings and clearance are judged on the flat x-z plane, so lanes passing over one
 * another count as crossing. UpdateConflicts has to run after lanes are added: AddLane and Clear
 * make its result stale, and until it runs again the conflict queries answer as if there were
 * none. A lane's index is its place in the list and holds until Clear.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/traffic.h"

namespace fr {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr float kSamePoint = 0.05f;  // lane ends closer than this are one point

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects P onto the line AB and clamps to the segment, so beyond an end the distance is to that
// end. A segment of no length is treated as the point A.
float PointSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

// Horizontal distance between segments AB and CD (0 where they cross).
float SegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // Each pair of signs tells whether the ends of one segment lie on opposite sides of the other;
  // both pairs must differ for a crossing. For (0,0)-(4,0) and (2,-1)-(2,1) they are -4, 4 and 4,
  // -4, so the distance is 0. A mere touch gives a zero here and is left to the end distances
  // below.
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  if (((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) && ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f)))
    return 0.f;
  // Segments that do not cross are closest at an end of one of them, so four point distances are
  // enough.
  return std::min(std::min(PointSegment(a, c, d), PointSegment(b, c, d)),
                  std::min(PointSegment(c, a, b), PointSegment(d, a, b)));
}

bool Same(const Vec3& a, const Vec3& b) { return glm::length(Flat(a) - Flat(b)) < kSamePoint; }

// Whether two cars on lanes A and B could meet side by side or head on.
bool LanesConflict(const LaneGraph::Lane& a, const LaneGraph::Lane& b, float clearance) {
  const Vec3 &as = a.points.front(), &ae = a.points.back(), &bs = b.points.front(), &be = b.points.back();
  const bool sameStart = Same(as, bs), sameEnd = Same(ae, be);
  // Tested before the shared start, so two lanes with both ends in common do conflict.
  if (sameEnd) return true;                                     // merging (or the same path twice)
  // Lanes that share such a point are at distance 0 there, so they must leave before the clearance
  // test, which would report them.
  if (sameStart || Same(ae, bs) || Same(be, as)) return false;  // parting, or one follows the other
  for (size_t i = 1; i < a.points.size(); ++i)
    for (size_t k = 1; k < b.points.size(); ++k)
      if (SegmentSegment(Flat(a.points[i - 1]), Flat(a.points[i]), Flat(b.points[k - 1]), Flat(b.points[k])) <
          clearance)
        return true;
  return false;
}
}  // namespace

int LaneGraph::AddLane(std::vector<Vec3> points, float speedLimitKmh) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(speedLimitKmh > 0.f) || !std::isfinite(speedLimitKmh)) {
    Log::Warning("Traffic lane refused: its speed limit must be above 0 km/h");
    return -1;
  }
  Lane lane;
  for (const Vec3& p : points) {
    if (!Finite(p)) {
      Log::Warning("Traffic lane refused: it has a non-finite point");
      return -1;
    }
    // Compared with the last point kept, so no stored segment is shorter than a millimetre and
    // PointAt can normalize its direction.
    if (!lane.points.empty() && glm::length(p - lane.points.back()) < 1e-3f) continue;  // repeated point
    lane.points.push_back(p);
  }
  if (lane.points.size() < 2) {
    Log::Warning("Traffic lane refused: it needs at least two distinct points");
    return -1;
  }
  lane.along.push_back(0.f);
  for (size_t i = 1; i < lane.points.size(); ++i)
    lane.along.push_back(lane.along.back() + glm::length(lane.points[i] - lane.points[i - 1]));
  lane.speedLimitKmh = speedLimitKmh;
  lanes_.push_back(std::move(lane));
  conflictsReady_ = false;
  return int(lanes_.size() - 1);
}

bool LaneGraph::Connect(int from, int to) {
  if (!valid(from) || !valid(to)) {
    Log::Warning("Traffic junction refused: lane " + std::to_string(valid(from) ? to : from) + " does not exist");
    return false;
  }
  // Links do not touch conflictsReady_, since conflicts depend only on the lanes' points.
  // Connecting the same pair again adds nothing and still returns true.
  auto& next = lanes_[size_t(from)].next;
  if (std::find(next.begin(), next.end(), to) == next.end()) next.push_back(to);
  return true;
}

void LaneGraph::AddJunction(const std::vector<int>& incoming, const std::vector<int>& outgoing) {
  for (int a : incoming)
    for (int b : outgoing) Connect(a, b);
}

void LaneGraph::UpdateConflicts() {
  if (conflictsReady_) return;
  const size_t n = lanes_.size();
  conflicts_.assign(n, {});
  // Sweep along x over the lanes' bounds, grown by the clearance, so only
  // lanes near each other are compared.
  struct Bounds {
    Vec2 lo, hi;
    int lane;
  };
  std::vector<Bounds> bounds;
  bounds.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // Starts inside out, so the first point sets both corners.
    Bounds b{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest()), int(i)};
    for (const Vec3& p : lanes_[i].points) {
      b.lo = glm::min(b.lo, Flat(p) - Vec2(kConflictClearance));
      b.hi = glm::max(b.hi, Flat(p) + Vec2(kConflictClearance));
    }
    bounds.push_back(b);
  }
  std::sort(bounds.begin(), bounds.end(), [](const Bounds& a, const Bounds& b) { return a.lo.x < b.lo.x; });
  // Sorted by left edge, the scan for a lane can stop at the first box starting beyond its right
  // edge. A lane over x 0 to 10 has a box from -2.5 to 12.5; one starting at x 16 has its left
  // edge at 13.5 and ends the scan.
  for (size_t i = 0; i < n; ++i)
    for (size_t k = i + 1; k < n && bounds[k].lo.x <= bounds[i].hi.x; ++k) {
      const Bounds &a = bounds[i], &b = bounds[k];
      if (b.lo.y > a.hi.y || a.lo.y > b.hi.y) continue;
      if (!LanesConflict(lanes_[size_t(a.lane)], lanes_[size_t(b.lane)], kConflictClearance)) continue;
      conflicts_[size_t(a.lane)].push_back(b.lane);
      conflicts_[size_t(b.lane)].push_back(a.lane);
    }
  // InConflict searches these lists by halving, which needs them sorted.
  for (auto& c : conflicts_) std::sort(c.begin(), c.end());
  conflictsReady_ = true;
}

const std::vector<int>& LaneGraph::Conflicts(int lane) const {
  static const std::vector<int> kNone;
  if (!conflictsReady_ || !valid(lane)) return kNone;
  return conflicts_[size_t(lane)];
}

bool LaneGraph::InConflict(int a, int b) const {
  const std::vector<int>& c = Conflicts(a);
  return std::binary_search(c.begin(), c.end(), b);
}

float LaneGraph::Length(int lane) const { return valid(lane) ? lanes_[size_t(lane)].along.back() : 0.f; }

Vec3 LaneGraph::PointAt(int lane, float distance, Vec3* direction) const {
  if (!valid(lane)) {
    if (direction) *direction = kForward;
    return Vec3(0.f);
  }
  const Lane& l = lanes_[size_t(lane)];
  const float d = std::clamp(distance, 0.f, l.along.back());
  // Finds the first point beyond d, which ends the segment holding it. With points at 0, 10 and
  // 25, d = 12 gives i = 2 and t = 2/15. At d = 25 no point lies beyond, so the clamp brings i
  // back to the last segment, with t = 1.
  size_t i = size_t(std::upper_bound(l.along.begin(), l.along.end(), d) - l.along.begin());
  i = std::clamp<size_t>(i, 1, l.points.size() - 1);
  const Vec3 a = l.points[i - 1], b = l.points[i];
  const float seg = l.along[i] - l.along[i - 1];
  const float t = seg > 0.f ? (d - l.along[i - 1]) / seg : 0.f;
  if (direction) *direction = glm::normalize(b - a);
  return a + (b - a) * t;
}

float LaneGraph::DistanceTo(int lane, const Vec3& point) const {
  // Infinity keeps an unknown lane from ever passing as a near one.
  if (!valid(lane)) return std::numeric_limits<float>::infinity();
  const Lane& l = lanes_[size_t(lane)];
  const Vec2 p{point.x, point.z};
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 1; i < l.points.size(); ++i) {
    const Vec2 a{l.points[i - 1].x, l.points[i - 1].z}, b{l.points[i].x, l.points[i].z};
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

}  // namespace fr
