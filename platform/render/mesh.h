// Triangle meshes and the procedural builders the scenes use (boxes, ramps,
// cylinders, spheres, ground planes, height fields, hand-made vertex lists).
// A Mesh is plain data shared by its renderers through a shared_ptr; the
// renderer uploads it on first use and again when its version changes.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace fr {

struct MeshVertex {
  Vec3 position{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  Vec2 uv{0.f};
  // How open to the sky the corner is (1 open, 0 shut in): the ambient light
  // and part of the sun are scaled by it. See BakeOcclusion (occlusion.h).
  float occlusion = 1.f;
};

// A colour a surface's own is multiplied by at one corner of a mesh (white:
// unchanged), sRGB bytes.
using CornerTint = std::array<uint8_t, 3>;

// An axis-aligned box in the mesh's own space.
struct Bounds {
  Vec3 min{0.f};
  Vec3 max{0.f};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh();
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // What SetData gave, also after DropCpuCopy.
  size_t vertexCount() const { return vertexCount_; }
  size_t indexCount() const { return indexCount_; }
  const Bounds& bounds() const { return bounds_; }
  // Unique per mesh for the whole process; the renderer keys its buffers by it.
  uint64_t uid() const { return uid_; }
  // Bumped by every SetData, so the renderer knows to upload again.
  uint64_t version() const { return version_; }

  // Replaces the geometry. Indices that point past the vertices are dropped
  // with a log line (whole triangles), so a bad list never reaches the GPU.
  // Clears the tints.
  void SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  // A tint for each vertex, for ground whose colour varies across one mesh
  // (terrain); only meshes that need them carry them. A list of another
  // length than the vertices is refused with a log line. Empty: none.
  void SetTints(std::vector<CornerTint> tints);
  const std::vector<CornerTint>& tints() const { return tints_; }

  // Geometry nothing reads back once it is drawn (the world's batches): the
  // renderer, once it holds its own copy, drops the one here, so a drawn
  // mesh is in memory once. vertices() and indices() then read empty; the
  // counts, bounds, uid and version stay, and SetData fills it again. The
  // tints go with them.
  void SetGpuOnly(bool gpuOnly) { gpuOnly_ = gpuOnly; }
  bool gpuOnly() const { return gpuOnly_; }
  // The renderer's side of SetGpuOnly, once its copy is made.
  void DropCpuCopy();

  // A box of SIZE centred on the origin, one face per side (flat normals).
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3{1.f});
  // A ramp of SIZE centred on the origin: the floor spans the box, the slope
  // rises along +Z from height 0 at -Z to SIZE.y at +Z.
  static std::shared_ptr<Mesh> Wedge(const Vec3& size = Vec3{1.f});
  // A cylinder along Y, centred on the origin.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // A flat square in XZ facing +Y, SIZE metres a side, split into CELLS x CELLS
  // quads; UVs repeat once per UV_TILE metres.
  static std::shared_ptr<Mesh> Plane(float size = 10.f, int cells = 1, float uvTile = 0.f);
  // A grid of (COLUMNS + 1) x (ROWS + 1) heights in row-major order (row = Z),
  // spanning SIZE_X by SIZE_Z metres centred on the origin. Missing heights read 0.
  static std::shared_ptr<Mesh> Heightfield(const std::vector<float>& heights, int columns, int rows, float sizeX,
                                           float sizeZ);
  // Triangles from a list of positions (three per triangle) with flat normals.
  static std::shared_ptr<Mesh> FromTriangles(const std::vector<Vec3>& positions);

 private:
  void ComputeBounds();
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<CornerTint> tints_;
  Bounds bounds_;
  size_t vertexCount_ = 0, indexCount_ = 0;
  bool gpuOnly_ = false;
  uint64_t uid_;
  uint64_t version_ = 1;
};

}  // namespace fr
