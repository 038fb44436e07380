/*
 * Builds indexed triangle meshes from corners and faces. Triangle settles the winding of each
 * face, and Quad and FlatQuad go through it. Lathe and RoundedBar lay out rings of corners, join
 * them with quads, smooth the normals and finish with Build. The order matters: SmoothNormals
 * overwrites the normals from its first corner to the end, so welded seams and flat end caps have
 * to come after it.
 */
#include "platform/render/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fr {

// Corners are not merged: two calls with the same position give two indices, which is how hard
// edges and texture seams keep separate normals and UVs.
uint32_t MeshBuilder::Vertex(const Vec3& position, const Vec2& uv, const Vec3& normal) {
  vertices_.push_back({position, normal, uv});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
  const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
  const Vec3 n = glm::cross(pb - pa, pc - pa);
  // n is twice the triangle's area long, and the test uses its square, so triangles with a doubled
  // area below 1e-7 are dropped.
  if (glm::dot(n, n) < 1e-14f) return;
  // Corners (0,0,0), (1,0,0), (0,1,0) give n = (0,0,1); with outward (0,0,-1) the dot product is
  // -1, and the order becomes a, c, b.
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// Each half is checked alone, so a quad whose a and b coincide still yields the triangle a-c-d.
void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward) {
  Triangle(a, b, c, outward);
  Triangle(a, c, d, outward);
}

void MeshBuilder::FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
  // The normal comes from outward and not from the corners, so outward must not be zero.
  const Vec3 n = glm::normalize(outward);
  const uint32_t ia = Vertex(a, {0.f, 0.f}, n), ib = Vertex(b, {1.f, 0.f}, n), ic = Vertex(c, {1.f, 1.f}, n),
                 id = Vertex(d, {0.f, 1.f}, n);
  Quad(ia, ib, ic, id, outward);
}

void MeshBuilder::Append(const Mesh& mesh, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  // Taken before any corner is copied, as the offset for the mesh's indices: with 10 corners
  // present, index 3 becomes 13.
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (MeshVertex v : mesh.vertices()) {
    v.position = position + rotation * (v.position * scale);
    // Dividing by the scale keeps normals perpendicular to stretched surfaces, so no scale factor
    // may be zero. Scale (2,1,1) turns (1,1,0) into (0.5,1,0) before normalizing.
    v.normal = glm::normalize(rotation * (v.normal / scale));
    vertices_.push_back(v);
  }
  for (uint32_t i : mesh.indices()) indices_.push_back(base + i);
}

void MeshBuilder::SmoothNormals(uint32_t first) {
  for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].normal = Vec3{0.f};
  // Goes through all triangles, including those made before first, but corners below first keep
  // their normals.
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    const Vec3 n = glm::cross(vertices_[b].position - vertices_[a].position,
                              vertices_[c].position - vertices_[a].position);  // length = twice the area
    for (uint32_t k : {a, b, c})
      if (k >= first) vertices_[k].normal += n;
  }
  for (size_t i = first; i < vertices_.size(); ++i) {
    // A corner used by no triangle has a zero sum and gets the up vector instead of a division by
    // zero.
    const float len = glm::length(vertices_[i].normal);
    vertices_[i].normal = len > 1e-12f ? vertices_[i].normal / len : Vec3{0.f, 1.f, 0.f};
  }
}

void MeshBuilder::WeldNormals(uint32_t a, uint32_t b) {
  const Vec3 sum = vertices_[a].normal + vertices_[b].normal;
  const float len = glm::length(sum);
  // Opposite normals cancel out and have no mean direction, so both stay as they are.
  if (len < 1e-12f) return;
  vertices_[a].normal = vertices_[b].normal = sum / len;
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
  if (indices_.empty()) return nullptr;
  return std::make_shared<Mesh>(vertices_, indices_);
}

std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int segments, const Vec2& sectionCentre, bool closed) {
  MeshBuilder b;
  const int n = static_cast<int>(profile.size());
  if (n < 2 || segments < 3) return nullptr;
  // Turns a (radius, x) point about the X axis; angle 0 lies along +Y.
  auto at = [](const Vec2& p, float angle) { return Vec3{p.y, p.x * std::cos(angle), p.x * std::sin(angle)}; };
  // One ring more than there are segments: the last repeats the first one's positions with u = 1,
  // so the texture does not run backwards across the seam.
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
    for (int i = 0; i < n; ++i)
      b.Vertex(at(profile[static_cast<size_t>(i)], a),
               {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(i) / (n - 1)});
  }
  const int spans = closed ? n : n - 1;
  for (int s = 0; s < segments; ++s)
    for (int i = 0; i < spans; ++i) {
      const int j = (i + 1) % n;
      // Corners are numbered ring by ring: with n = 5, point 3 of ring 2 is corner 13.
      const auto v = [&](int seg, int k) { return static_cast<uint32_t>(seg * n + k); };
      const float a = 2.f * std::numbers::pi_v<float> * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
      const Vec2 mid = (profile[static_cast<size_t>(i)] + profile[static_cast<size_t>(j)]) * 0.5f;
      // Measured from the section centre, not the axis, so the inside of a ring faces the axis.
      // With the centre at radius 2, a span at radius 3 faces outward and one at radius 1 inward.
      const Vec3 outward = at(mid, a) - at(sectionCentre, a);
      b.Quad(v(s, i), v(s + 1, i), v(s + 1, j), v(s, j), outward);
    }
  // Must run before the weld, which averages the normals computed here from the triangles on
  // either side of the seam.
  b.SmoothNormals();
  // The seam's two copies of each ring share one normal.
  for (int i = 0; i < n; ++i) b.WeldNormals(static_cast<uint32_t>(i), static_cast<uint32_t>(segments * n + i));
  return b.Build();
}

std::shared_ptr<Mesh> RoundedBar(const Vec3& size, float radius, int cornerSegments) {
  const Vec3 h = size * 0.5f;
  // A larger radius would push the corner centres past each other.
  const float r = std::clamp(radius, 0.f, std::min(h.y, h.z));
  const int seg = std::max(1, cornerSegments);
  // The cross-section in YZ, round the four corners.
  std::vector<Vec2> ring;
  // Listed in the order of the angles below: corner c covers the quarter turn from c * 90 to (c +
  // 1) * 90 degrees. Three steps per corner give 16 ring points.
  const Vec2 corners[4] = {{h.y - r, h.z - r}, {-(h.y - r), h.z - r}, {-(h.y - r), -(h.z - r)}, {h.y - r, -(h.z - r)}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k <= seg; ++k) {
      const float a =
          std::numbers::pi_v<float> * 0.5f * (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(seg));
      ring.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  MeshBuilder b;
  const auto n = static_cast<uint32_t>(ring.size());
  // Corners 0 to n - 1 lie at -x and n to 2n - 1 at +x, so i and n + i are the same ring point at
  // either end.
  for (float x : {-h.x, h.x})
    for (const Vec2& p : ring) b.Vertex({x, p.x, p.y}, {x > 0.f ? 1.f : 0.f, 0.5f + p.x / size.y});
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = (i + 1) % n;
    const Vec2 mid = (ring[i] + ring[j]) * 0.5f;
    b.Quad(i, j, n + j, n + i, Vec3{0.f, mid.x, mid.y});
  }
  // Runs before the caps exist; they get corners of their own, so their flat normals survive and
  // the rim stays sharp.
  b.SmoothNormals();
  for (float x : {-h.x, h.x}) {
    const Vec3 out{x > 0.f ? 1.f : -1.f, 0.f, 0.f};
    const uint32_t centre = b.Vertex({x, 0.f, 0.f}, {0.5f, 0.5f}, out);
    const auto first = static_cast<uint32_t>(b.vertexCount());
    for (const Vec2& p : ring) b.Vertex({x, p.x, p.y}, {0.5f + p.y / size.z, 0.5f + p.x / size.y}, out);
    for (uint32_t i = 0; i < n; ++i) b.Triangle(centre, first + i, first + (i + 1) % n, out);
  }
  return b.Build();
}

}  // namespace fr
