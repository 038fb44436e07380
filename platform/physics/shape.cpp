// Building Bullet shapes from collider fields. Bad data (no triangles, an index
// past the vertices, a height field of the wrong size) gives no shape and a
// log line; the collider then takes no part in the world.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/world.h"

namespace fr::detail {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Where(const Collider& c) { return "collider on '" + c.gameObject().Path() + "'"; }

}  // namespace

// Returns the Bullet shape together with the arrays it reads from and the offset from the object's
// pose to the shape's centre. The holder must live as long as the shape is in use. On bad data its
// shape is null: cases that return early have logged their own reason, while those that break out
// of the switch share the message at the end.
ShapeHolder BuildShape(const Collider& collider, const Vec3& rawScale, bool lazyTree) {
  ShapeHolder out;
  // Sizes use the absolute scale, since Bullet extents cannot be negative. Positions below use
  // rawScale, so a mirrored object has its centre and vertices mirrored: centre x 2 at scale -1
  // lands at -2.
  const Vec3 scale = glm::abs(rawScale);
  if (!Finite(scale) || !Finite(collider.center)) {
    Log::Warning(Where(collider) + " has a non-finite scale or centre; it is left out of the physics");
    return out;
  }
  out.offset.setOrigin(ToBt(collider.center * rawScale));
  switch (collider.shape()) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      Vec3 half = glm::abs(box.size) * scale * 0.5f;
      if (!Finite(half)) break;
      // A flat or zero-sized box still gets a little thickness: a size of 0 on one axis gives a
      // half extent of 0.005.
      half = glm::max(half, Vec3(0.005f));
      out.shape = std::make_unique<btBoxShape>(ToBt(half));
      // Keep the collision margin inside small boxes so they keep their size.
      out.shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
      break;
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(collider);
      // A Bullet sphere has one radius, so the largest axis of the scale decides it: radius 0.5 at
      // scale (1, 2, 1) becomes 1.
      float r = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
      if (!std::isfinite(r)) break;
      out.shape = std::make_unique<btSphereShape>(std::max(r, 0.005f));
      break;
    }
    case ColliderShape::Capsule: {
      const auto& c = static_cast<const CapsuleCollider&>(collider);
      int axis = std::clamp(c.direction, 0, 2);
      float along = scale[axis];
      float across = axis == 0   ? std::max(scale.y, scale.z)
                     : axis == 1 ? std::max(scale.x, scale.z)
                                 : std::max(scale.x, scale.y);
      float r = std::max(std::abs(c.radius) * across, 0.005f);
      // The collider's height includes both round ends, while Bullet takes only the distance
      // between their centres. Height 2 with radius 0.5 gives 1; height 0.8 gives 0, which is a
      // plain sphere.
      float h = std::max(std::abs(c.height) * along - 2.f * r, 0.f);
      if (!std::isfinite(r) || !std::isfinite(h)) break;
      if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, h);
      else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      break;
    }
    case ColliderShape::TriangleMesh: {
      const auto& m = static_cast<const MeshCollider&>(collider);
      if (m.indices.empty() || m.indices.size() % 3 != 0 || m.vertices.empty()) {
        Log::Warning(Where(collider) + " has no whole triangles; give it vertices and three indices per triangle");
        return out;
      }
      // Bullet does not check indices itself, so one past the end would read outside the vertex
      // array.
      for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) {
          Log::Warning(Where(collider) + " has a triangle index past its vertices; the mesh is left out");
          return out;
        }
      out.meshVertices.reserve(m.vertices.size());
      for (const Vec3& v : m.vertices) {
        if (!Finite(v)) {
          Log::Warning(Where(collider) + " has a non-finite vertex; the mesh is left out");
          return out;
        }
        out.meshVertices.push_back(ToBt(v * rawScale));
      }
      out.meshIndices.assign(m.indices.begin(), m.indices.end());
      // Bullet keeps these pointers and does not copy the data, so both arrays are filled
      // completely first and must not be resized afterwards. Six indices make two triangles.
      out.mesh = std::make_unique<btTriangleIndexVertexArray>(int(out.meshIndices.size() / 3), out.meshIndices.data(),
                                                              int(3 * sizeof(int)), int(out.meshVertices.size()),
                                                              out.meshVertices[0].m_floats, int(sizeof(btVector3)));
      auto shape = std::make_unique<MeshTreeShape>(out.mesh.get());
      if (!lazyTree) shape->EnsureTree();
      out.shape = std::move(shape);
      break;
    }
    case ColliderShape::HeightField: {
      const auto& h = static_cast<const HeightFieldCollider&>(collider);
      if (h.columns < 2 || h.rows < 2 || h.heights.size() != size_t(h.columns) * size_t(h.rows) ||
          !(h.cellSize > 0.f) || !std::isfinite(h.cellSize)) {
        Log::Warning(Where(collider) +
                     ": a height field needs at least 2 x 2 samples, columns x rows heights and a positive cell "
                     "size; it is left out");
        return out;
      }
      float lo = h.heights[0], hi = h.heights[0];
      for (float v : h.heights) {
        if (!std::isfinite(v)) {
          Log::Warning(Where(collider) + " has a non-finite height; it is left out");
          return out;
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      out.heights = h.heights;
      // Bullet reads the heights through this pointer, so it has to be the holder's copy and not
      // the collider's vector, which may change. The 1 makes y the up axis.
      auto shape = std::make_unique<btHeightfieldTerrainShape>(h.columns, h.rows, out.heights.data(), lo, hi, 1, false);
      shape->setLocalScaling(btVector3(h.cellSize * scale.x, scale.y, h.cellSize * scale.z));
      // Bullet centres a height field on its bounds; ours starts at the origin.
      Vec3 mid{(h.columns - 1) * h.cellSize * 0.5f * rawScale.x, (lo + hi) * 0.5f * rawScale.y,
               (h.rows - 1) * h.cellSize * 0.5f * rawScale.z};
      out.offset.setOrigin(out.offset.getOrigin() + ToBt(mid));
      out.shape = std::move(shape);
      break;
    }
  }
  if (!out.shape) Log::Warning(Where(collider) + " has a non-finite size; it is left out of the physics");
  return out;
}

// Adding the versions of all ancestors lets a moved parent show up too: 3, 5 and 2 make 10, and
// when the 5 becomes 6 the sum is 11. It relies on versions not going down.
uint64_t ChainVersion(const Transform& t) {
  uint64_t v = 0;
  for (const Transform* p = &t; p; p = p->parent()) v += p->poseVersion();
  return v;
}

}  // namespace fr::detail
