// Building blocks for shaped meshes (car bodies, wheels, street furniture):
// a vertex list grown piece by piece whose triangles are turned to face the
// way the caller says is outside, smooth normals across shared corners, and
// a few ready shapes (a solid of revolution, a bar with rounded edges).
// Plain data; any thread, one builder per thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace fr {

class MeshBuilder {
 public:
  // Index of a new corner (normal filled in by SmoothNormals or given here).
  uint32_t Vertex(const Vec3& position, const Vec2& uv = Vec2{0.f}, const Vec3& normal = Vec3{0.f, 1.f, 0.f});
  // A triangle of three corners, its winding turned so that it faces along
  // OUTWARD (the renderer culls the back faces). Degenerate ones are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward);
  // Two triangles a-b-c and a-c-d, each turned along OUTWARD.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward);
  // A flat quad of its own four corners (flat normal along OUTWARD), UVs 0..1.
  void FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward);
  // MESH placed at POSITION, turned by ROTATION and scaled by SCALE (axes of its own space).
  void Append(const Mesh& mesh, const Vec3& position, const Quat& rotation = Quat{1.f, 0.f, 0.f, 0.f},
              const Vec3& scale = Vec3{1.f});
  // Every corner from FIRST on gets the area-weighted mean normal of the
  // triangles that use it (corners shared by faces make a smooth surface).
  void SmoothNormals(uint32_t first = 0);
  // Corners A and B (two copies of one point on a seam) share the mean of their normals.
  void WeldNormals(uint32_t a, uint32_t b);

  size_t vertexCount() const { return vertices_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  bool empty() const { return indices_.empty(); }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // A mesh of what was built (nullptr when nothing was).
  std::shared_ptr<Mesh> Build() const;

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

// A solid of revolution about the X axis: PROFILE holds (radius, x) points,
// swept round in SEGMENTS steps, smooth round the axis. Faces point away
// from SECTION_CENTRE (radius, x), which should lie inside a closed profile
// (CLOSED joins the last point to the first).
std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int segments, const Vec2& sectionCentre,
                            bool closed = false);
// A bar of SIZE centred on the origin, its four edges along X rounded by
// RADIUS (clamped to half the smaller side) in CORNER_SEGMENTS steps; flat ends.
std::shared_ptr<Mesh> RoundedBar(const Vec3& size, float radius, int cornerSegments = 3);

}  // namespace fr
