/*
 * Stores ground strips in a fixed ring of segments and turns the live ones into triangles. A
 * caller reserves track numbers, feeds points through AddPoint and breaks a strip with EndTrack;
 * once the ring is full, new segments overwrite the oldest slots. Update ages the segments, and
 * the renderer collects them through AppendTriangles while the component is enabled. live_ mirrors
 * the live flags, so the two must change together.
 */
#include "platform/render/skid_marks.h"

#include <algorithm>
#include <cmath>

#include "platform/render/quality.h"
#include "platform/render/render_system.h"

namespace fr {

namespace {
// Track numbers go round after this many (a scene with more cars than a
// quarter of it shares a few tracks, which costs a stray strip at worst).
constexpr int kMaxTracks = 1024;
}  // namespace

SkidMarks& SkidMarks::Find() {
  if (SkidMarks* marks = FindObjectOfType<SkidMarks>()) return *marks;
  return GameObject::Create("Skid Marks").AddComponent<SkidMarks>();
}

void SkidMarks::Awake() {
  if (ring_.empty()) SetCapacity(QualityProfileFor(QualitySettings::GetQualityLevel()).skidMarkSegments);
}

// Discards all marks and closes every track, but leaves reserved track numbers valid. At least one
// slot remains, because AddPoint indexes the ring and takes a remainder by its size.
void SkidMarks::SetCapacity(int segments) {
  ring_.assign(static_cast<size_t>(std::max(segments, 1)), Segment{});
  for (Track& t : tracks_) t.open = false;
  next_ = 0;
  live_ = 0;
}

void SkidMarks::Clear() { SetCapacity(capacity()); }

int SkidMarks::ReserveTracks(int count) {
  count = std::clamp(count, 1, kMaxTracks);
  // A block never straddles the limit: with 1022 reserved, a request for 4 starts again at 0.
  if (reserved_ + count > kMaxTracks) reserved_ = 0;
  const int first = reserved_;
  reserved_ += count;
  return first;
}

void SkidMarks::AddPoint(int track, const Vec3& point, const Vec3& normal, float width, float strength) {
  // One infinite or NaN coordinate makes the sum non-finite, so a single test covers all three.
  if (track < 0 || track >= kMaxTracks || !std::isfinite(point.x + point.y + point.z)) return;
  if (ring_.empty()) SetCapacity(QualityProfileFor(QualitySettings::GetQualityLevel()).skidMarkSegments);
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  Track& t = tracks_[static_cast<size_t>(track)];
  if (!t.open) {
    t.open = true;
    t.last = point;
    return;
  }
  const float length = glm::distance(point, t.last);
  // last is left alone, so short steps add up until they are long enough for a segment.
  if (length < minSegmentLength) return;
  if (length > 4.f) {  // a jump or a teleport: no strip across the gap
    t.last = point;
    return;
  }
  Segment& s = ring_[next_];
  // Overwriting a live slot leaves the count unchanged.
  if (!s.live) ++live_;
  const float n = glm::length(normal);
  s = {t.last, point, n > 1e-4f ? normal / n : kUp, width, std::clamp(strength, 0.f, 1.f), 0.f, true};
  next_ = (next_ + 1) % ring_.size();
  t.last = point;
}

void SkidMarks::EndTrack(int track) {
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)].open = false;
}

void SkidMarks::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;
  for (Segment& s : ring_) {
    if (!s.live) continue;
    s.age += dt;
    if (s.age >= fadeSeconds) {
      s.live = false;
      --live_;
    }
  }
}

int SkidMarks::AppendTriangles(std::vector<GroundMarkVertex>& out) const {
  constexpr float kLift = 0.02f;  // metres off the surface, with the depth pulled toward the camera
  int n = 0;
  for (const Segment& s : ring_) {
    if (!s.live) continue;
    const Vec3 along = s.to - s.from;
    Vec3 side = glm::cross(s.normal, along);
    // No width direction exists when the segment has no length or runs along its normal.
    if (glm::length(side) < 1e-6f) continue;
    side = glm::normalize(side) * (s.width * 0.5f);
    // Full strength for the first 70% of its life, then a fade to nothing.
    const float fade = std::clamp((fadeSeconds - s.age) / (0.3f * std::max(fadeSeconds, 1e-3f)), 0.f, 1.f);
    // With fadeSeconds 10, an age of 8.5 gives a fade of 1.5 / 3 = 0.5.
    const Color c{color.r, color.g, color.b, color.a * s.strength * fade};
    const Vec3 lift = s.normal * kLift;
    // a and b are the two edges at the start, e and d those at the end; the triangles a-b-d and
    // a-d-e share the diagonal a-d.
    const Vec3 a = s.from + lift - side, b = s.from + lift + side, d = s.to + lift + side, e = s.to + lift - side;
    out.push_back({a, 0.f, c});
    out.push_back({b, 1.f, c});
    out.push_back({d, 1.f, c});
    out.push_back({a, 0.f, c});
    out.push_back({d, 1.f, c});
    out.push_back({e, 0.f, c});
    ++n;
  }
  return n;
}

void SkidMarks::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->skidMarks().Add(*this);
}

void SkidMarks::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->skidMarks().Remove(*this);
}

}  // namespace fr
