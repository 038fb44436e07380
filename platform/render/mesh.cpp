/*
 * Holds triangle geometry on the CPU and builds common shapes. The builders fill a vertex and an
 * index list, through AddQuad, AddTriangle or loops of their own, and hand both to the
 * constructor, whose call to SetData is where indices are checked, counts stored and bounds worked
 * out. Plane reuses Heightfield and then calls SetData again to replace the texture coordinates.
 * New geometry or tints raise version_, while DropCpuCopy frees the lists and leaves counts,
 * bounds and version standing.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/log.h"

namespace fr {

namespace {

// Starts at 1, so uid 0 is not handed to the first mesh; the atomic increment keeps ids distinct
// even between threads.
std::atomic<uint64_t> gNextMeshUid{1};

// Appends a quad (a, b, c, d counter-clockwise seen from outside) with a flat normal.
void AddQuad(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vec3 a, Vec3 b, Vec3 c, Vec3 d,
             Vec2 uvScale = Vec2{1.f}) {
  // Worked out from a, b and c alone, so d must lie in their plane for the flat normal to fit.
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // Indices count from the vertices already in the list, so faces can be appended one after
  // another. Faces share no vertices because each needs its own normals: a box has 24 vertices for
  // its 8 corners.
  const auto base = static_cast<uint32_t>(v.size());
  v.push_back({a, n, Vec2{0.f, 0.f} * uvScale});
  v.push_back({b, n, Vec2{1.f, 0.f} * uvScale});
  v.push_back({c, n, Vec2{1.f, 1.f} * uvScale});
  v.push_back({d, n, Vec2{0.f, 1.f} * uvScale});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A triangle without area has no direction, and dividing by its zero length would give NaN; it
  // gets an upward normal instead.
  n = len > 1e-12f ? n / len : Vec3{0.f, 1.f, 0.f};
  const auto base = static_cast<uint32_t>(v.size());
  v.push_back({a, n, {0.f, 0.f}});
  v.push_back({b, n, {1.f, 0.f}});
  v.push_back({c, n, {0.f, 1.f}});
  idx.insert(idx.end(), {base, base + 1, base + 2});
}

}  // namespace

Mesh::Mesh() : uid_(gNextMeshUid++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) : uid_(gNextMeshUid++) {
  SetData(std::move(vertices), std::move(indices));
}

void Mesh::SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
  // Read before the vertices are moved away below; the checks and the log line both need it.
  const size_t n = vertices.size();
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  size_t dropped = 0;
  // Written as i + 2 < size because size - 2 would wrap round on an empty list.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n) {
      kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    } else {
      ++dropped;
    }
  }
  // One or two indices left at the end count as one more dropped triangle: 7 valid indices keep
  // two triangles and report 1.
  if (dropped > 0 || indices.size() % 3 != 0)
    Log::Warning("Mesh: dropped " + std::to_string(dropped + (indices.size() % 3 != 0)) +
                 " triangle(s) with indices past the " + std::to_string(n) + " vertices");
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  // Tints match vertices by position in the list, so the old ones mean nothing for new geometry.
  tints_.clear();
  // Stored apart from the lists so that they outlive DropCpuCopy.
  vertexCount_ = vertices_.size();
  indexCount_ = indices_.size();
  ++version_;
  ComputeBounds();
}

void Mesh::SetTints(std::vector<CornerTint> tints) {
  // A refused list leaves the earlier tints and the version alone. After DropCpuCopy the vertex
  // list is empty, so tints have to be set before it or after a new SetData.
  if (!tints.empty() && tints.size() != vertices_.size()) {
    Log::Warning("Mesh: " + std::to_string(tints.size()) + " tints for " + std::to_string(vertices_.size()) +
                 " vertices refused; give one a vertex");
    return;
  }
  tints_ = std::move(tints);
  // Tints count as a change of the mesh too, although its geometry stays the same.
  ++version_;
}

void Mesh::DropCpuCopy() {
  // Swapping with an empty temporary releases the memory, where clear() would keep the capacity.
  // The version stays, as the geometry itself has not changed.
  std::vector<MeshVertex>().swap(vertices_);
  std::vector<uint32_t>().swap(indices_);
  std::vector<CornerTint>().swap(tints_);
}

void Mesh::ComputeBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, not from zero, so a mesh away from the origin does not get a box
  // stretched back to it.
  bounds_.min = bounds_.max = vertices_.front().position;
  for (const MeshVertex& v : vertices_) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;
  // Corners 0 to 3 go round the -Z side and 4 to 7 round the +Z side in the same order, so corner
  // k + 4 lies straight across from corner k.
  const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  AddQuad(v, i, p[4], p[5], p[6], p[7]);  // +Z
  AddQuad(v, i, p[1], p[0], p[3], p[2]);  // -Z
  AddQuad(v, i, p[5], p[1], p[2], p[6]);  // +X
  AddQuad(v, i, p[0], p[4], p[7], p[3]);  // -X
  AddQuad(v, i, p[7], p[6], p[2], p[3]);  // +Y
  AddQuad(v, i, p[0], p[1], p[5], p[4]);  // -Y
  return std::make_shared<Mesh>(std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Wedge(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;
  // Floor corners and the high edge at +Z.
  const Vec3 a{-h.x, -h.y, -h.z}, b{h.x, -h.y, -h.z}, c{h.x, -h.y, h.z}, d{-h.x, -h.y, h.z};
  const Vec3 e{h.x, h.y, h.z}, f{-h.x, h.y, h.z};
  AddQuad(v, i, a, b, c, d);   // floor, facing down
  AddQuad(v, i, a, f, e, b);   // slope
  AddQuad(v, i, d, c, e, f);   // back wall at +Z
  AddTriangle(v, i, b, e, c);  // +X side
  AddTriangle(v, i, a, d, f);  // -X side
  return std::make_shared<Mesh>(std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  // Fewer than three sides enclose nothing; the upper limit bounds the size of the mesh.
  segments = std::clamp(segments, 3, 256);
  const float h = height * 0.5f;
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(segments);
  // Runs to s == segments, so the first column is repeated at the seam: one copy has u = 0, the
  // other u = 1, and the texture does not run backwards across the last side. 24 segments make 25
  // columns.
  for (int s = 0; s <= segments; ++s) {
    const float a = step * static_cast<float>(s);
    const Vec3 n{std::cos(a), 0.f, std::sin(a)};
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    v.push_back({n * radius + Vec3{0.f, -h, 0.f}, n, {u, 0.f}});
    v.push_back({n * radius + Vec3{0.f, h, 0.f}, n, {u, 1.f}});
  }
  for (int s = 0; s < segments; ++s) {
    const auto b = static_cast<uint32_t>(s * 2);
    idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  // The caps repeat the rim with vertical normals, since sharing the side's vertices would round
  // off the shading at the edge.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? -h : h;
    const Vec3 n{0.f, cap == 0 ? -1.f : 1.f, 0.f};
    const auto center = static_cast<uint32_t>(v.size());
    v.push_back({{0.f, y, 0.f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      const float a = step * static_cast<float>(s);
      v.push_back(
          {{std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
      const auto p = center + 1 + static_cast<uint32_t>(s);
      // Going round by rising angle is clockwise seen from above, so the top cap swaps two corners
      // to face up.
      if (cap == 0)
        idx.insert(idx.end(), {center, p, p + 1});
      else
        idx.insert(idx.end(), {center, p + 1, p});
    }
  }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  segments = std::clamp(segments, 3, 256);
  rings = std::clamp(rings, 2, 256);
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  const float pi = std::numbers::pi_v<float>;
  // Rows climb from the bottom pole (phi 0, y = -radius) to the top one. Each pole is a whole row
  // of coinciding vertices with different u, so one triangle of each quad touching a pole has
  // practically no area.
  for (int r = 0; r <= rings; ++r) {
    const float phi = pi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      v.push_back(
          {n * radius,
           n,
           {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)}});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
      idx.insert(idx.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
    }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int cells, float uvTile) {
  cells = std::clamp(cells, 1, 1024);
  // The limit of 1024 cells also keeps this int product small: 1025 x 1025 is 1,050,625.
  std::vector<float> flat(static_cast<size_t>((cells + 1) * (cells + 1)), 0.f);
  auto mesh = Heightfield(flat, cells, cells, size, size);
  if (uvTile > 0.f) {
    std::vector<MeshVertex> v = mesh->vertices();
    // Measured from the plane's centre: a size of 10 with uvTile 2 gives coordinates from -2.5 to
    // 2.5. With uvTile 0 the 0 to 1 range from Heightfield stays.
    for (MeshVertex& mv : v) mv.uv = Vec2{mv.position.x, mv.position.z} / uvTile;
    // SetData takes whole lists, so the unchanged indices are copied and passed back in.
    mesh->SetData(std::move(v), std::vector<uint32_t>(mesh->indices()));
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Heightfield(const std::vector<float>& heights, int columns, int rows, float sizeX,
                                        float sizeZ) {
  columns = std::clamp(columns, 1, 4096);
  rows = std::clamp(rows, 1, 4096);
  const int w = columns + 1;
  // Clamps the position so that border vertices can ask for neighbours outside the grid. Infinite
  // or NaN heights read 0, or they would spread into the normals and bounds.
  auto height = [&](int x, int z) {
    x = std::clamp(x, 0, columns);
    z = std::clamp(z, 0, rows);
    const size_t k = static_cast<size_t>(z) * static_cast<size_t>(w) + static_cast<size_t>(x);
    const float hgt = k < heights.size() ? heights[k] : 0.f;
    return std::isfinite(hgt) ? hgt : 0.f;
  };
  const float dx = sizeX / static_cast<float>(columns);
  const float dz = sizeZ / static_cast<float>(rows);
  std::vector<MeshVertex> v;
  v.reserve(static_cast<size_t>(w * (rows + 1)));
  for (int z = 0; z <= rows; ++z)
    for (int x = 0; x <= columns; ++x) {
      const Vec3 p{-sizeX * 0.5f + dx * static_cast<float>(x), height(x, z),
                   -sizeZ * 0.5f + dz * static_cast<float>(z)};
      // The slope across both neighbours gives the normal (-dh/dx, 1, -dh/dz) before normalizing.
      // With dx = 1 and heights 0 on the left and 2 on the right, x is (0 - 2) / 2 = -1, leaning
      // 45 degrees away from the rise.
      const Vec3 n = glm::normalize(Vec3{(height(x - 1, z) - height(x + 1, z)) / (2.f * dx), 1.f,
                                         (height(x, z - 1) - height(x, z + 1)) / (2.f * dz)});
      v.push_back(
          {p,
           n,
           {static_cast<float>(x) / static_cast<float>(columns), static_cast<float>(z) / static_cast<float>(rows)}});
    }
  std::vector<uint32_t> idx;
  idx.reserve(static_cast<size_t>(columns * rows * 6));
  for (int z = 0; z < rows; ++z)
    for (int x = 0; x < columns; ++x) {
      const auto a = static_cast<uint32_t>(z * w + x);
      const auto b = a + 1, c = a + static_cast<uint32_t>(w), d = c + 1;
      // b is the next vertex along X, c the next along Z and d the one diagonally across; this
      // order makes both triangles face +Y.
      idx.insert(idx.end(), {a, c, d, a, d, b});
    }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::FromTriangles(const std::vector<Vec3>& positions) {
  if (positions.size() % 3 != 0)
    Log::Warning("Mesh::FromTriangles: " + std::to_string(positions.size()) +
                 " positions is not a whole number of triangles; the rest is ignored");
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  // Winding decides which way each normal points; corners are not merged, even where positions are
  // equal.
  for (size_t i = 0; i + 2 < positions.size(); i += 3)
    AddTriangle(v, idx, positions[i], positions[i + 1], positions[i + 2]);
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

}  // namespace fr
