#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/traffic.h"

namespace fr {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

int LaneGraph::AddLane(std::vector<Vec3> points, float speedLimitKmh) {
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
  return int(lanes_.size() - 1);
}

bool LaneGraph::Connect(int from, int to) {
  if (!valid(from) || !valid(to)) {
    Log::Warning("Traffic junction refused: lane " + std::to_string(valid(from) ? to : from) + " does not exist");
    return false;
  }
  auto& next = lanes_[size_t(from)].next;
  if (std::find(next.begin(), next.end(), to) == next.end()) next.push_back(to);
  return true;
}

void LaneGraph::AddJunction(const std::vector<int>& incoming, const std::vector<int>& outgoing) {
  for (int a : incoming)
    for (int b : outgoing) Connect(a, b);
}

float LaneGraph::Length(int lane) const { return valid(lane) ? lanes_[size_t(lane)].along.back() : 0.f; }

Vec3 LaneGraph::PointAt(int lane, float distance, Vec3* direction) const {
  if (!valid(lane)) {
    if (direction) *direction = kForward;
    return Vec3(0.f);
  }
  const Lane& l = lanes_[size_t(lane)];
  const float d = std::clamp(distance, 0.f, l.along.back());
  size_t i = size_t(std::upper_bound(l.along.begin(), l.along.end(), d) - l.along.begin());
  i = std::clamp<size_t>(i, 1, l.points.size() - 1);
  const Vec3 a = l.points[i - 1], b = l.points[i];
  const float seg = l.along[i] - l.along[i - 1];
  const float t = seg > 0.f ? (d - l.along[i - 1]) / seg : 0.f;
  if (direction) *direction = glm::normalize(b - a);
  return a + (b - a) * t;
}

float LaneGraph::DistanceTo(int lane, const Vec3& point) const {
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
