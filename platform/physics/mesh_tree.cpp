#include "platform/physics/mesh_tree.h"

namespace fr::detail {

MeshTreeShape::MeshTreeShape(btStridingMeshInterface* mesh)
    : btBvhTriangleMeshShape(mesh, /*useQuantizedAabbCompression=*/true, /*buildBvh=*/false) {}

void MeshTreeShape::EnsureTree() const {
  if (built_) return;
  // The tree only caches the triangles the mesh interface holds: filling it
  // in changes nothing any caller can see but the time a search takes.
  const_cast<MeshTreeShape*>(this)->buildOptimizedBvh();
  built_ = true;
}

void MeshTreeShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
  EnsureTree();
  btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
}

namespace {

// Bullet's own ray walk over the broadphase (btCollisionWorld's single ray
// callback, step for step), with the tree built before a mesh is tested.
struct TreeBuildingRay final : btBroadphaseRayCallback {
  TreeBuildingRay(const btVector3& from, const btVector3& to, const btCollisionWorld& world,
                  btCollisionWorld::RayResultCallback& result)
      : world_(world), result_(result) {
    from_.setIdentity();
    from_.setOrigin(from);
    to_.setIdentity();
    to_.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == btScalar(0)) return false;  // nothing can be nearer
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(obj->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = obj->getCollisionShape();
    // Every triangle mesh of our worlds is a MeshTreeShape (BuildShape makes them all).
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) static_cast<const MeshTreeShape*>(shape)->EnsureTree();
    world_.rayTestSingle(from_, to_, obj, shape, obj->getWorldTransform(), result_);
    return true;
  }

  btTransform from_, to_;
  const btCollisionWorld& world_;
  btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

void TreeWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const {
  TreeBuildingRay ray(from, to, *this, callback);
  m_broadphasePairCache->rayTest(from, to, ray);
}

}  // namespace fr::detail
