// Static triangle meshes whose collision tree is built when something first
// reaches them, and the dynamics world whose ray tests see to that. Private
// to platform/physics. Main thread only.
//
// Building a mesh's tree is most of the cost of registering it (the city's
// blocks take tens of milliseconds), and most meshes of a big world are
// not touched for a while or at all in a run: a zone just switched on, a
// block row the player has not driven to. The tree built later is the same
// tree built from the same triangles, so contacts and hits are exactly what
// they would have been.
//
// Invariant: a MeshTreeShape without its tree is never searched. Contacts
// reach a mesh through processAllTriangles, which builds it first; rays
// through TreeWorld::rayTest, which builds it before testing the ray against
// the mesh. Bullet's convex sweeps read the tree without asking: nothing
// here uses them (a new use builds the trees it needs first).
#pragma once

#include <btBulletDynamicsCommon.h>

namespace fr::detail {

class MeshTreeShape final : public btBvhTriangleMeshShape {
 public:
  // MESH must outlive the shape.
  explicit MeshTreeShape(btStridingMeshInterface* mesh);

  void EnsureTree() const;
  bool hasTree() const { return built_; }

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

 private:
  mutable bool built_ = false;
};

// Bullet's dynamics world with a ray test that builds a mesh's tree just
// before the ray is tested against the mesh; otherwise Bullet's own steps,
// in Bullet's order, with the same results.
class TreeWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const override;
};

}  // namespace fr::detail
