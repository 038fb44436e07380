// One scene's Bullet world and the records that tie components to Bullet
// objects. Private to platform/: the only header that game code never sees
// next to Bullet's. Main thread only.
//
// Ownership: the world owns every Bullet object. Components point at their
// record while registered; the world clears those pointers when a component
// leaves or when the world itself goes (scene freed first), so neither side
// ever holds a dangling pointer.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/mesh_tree.h"

namespace fr::detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A built shape and what it keeps alive (mesh arrays, height samples).
struct ShapeHolder {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::vector<float> heights;
  btTransform offset = btTransform::getIdentity();  // extra shape offset (height fields)
};

// Builds the Bullet shape of COLLIDER at SCALE; null shape on bad data (logged).
// A triangle mesh's collision tree waits for its first use when LAZY_TREE
// (see MeshTreeShape), else it is built at once.
ShapeHolder BuildShape(const Collider& collider, const Vec3& scale, bool lazyTree = false);

enum class RecKind : int { Collider = 1, Body = 2 };

// A collider that is its own collision object: static, or a trigger.
struct ColliderRec {
  Collider* collider = nullptr;
  ShapeHolder shape;
  std::unique_ptr<btCollisionObject> object;
  uint64_t syncedVersion = 0;
  bool followsBody = false;  // below a Rigidbody: moves every step
};

// Something riding on a body (a vehicle): told when the body enters and
// leaves the dynamics world.
class BodyAttachment {
 public:
  virtual ~BodyAttachment() = default;
  virtual void Attach(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
  virtual void Detach(btDiscreteDynamicsWorld& world) = 0;
  // The body left the world (or the world is going): the attachment is no
  // longer registered and must not call RemoveAttachment.
  virtual void Forget() = 0;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> colliders;  // compound child i; nullptr once that collider left
  std::vector<ShapeHolder> shapes;
  std::vector<BodyAttachment*> attachments;
  bool shapeDirty = true;
  bool inDynamics = false;
  uint64_t syncedVersion = 0;
};

// The transform's pose version summed up the parent chain: changes whenever
// game code sets this transform or any parent.
uint64_t ChainVersion(const Transform& t);

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return *scene_; }
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RefreshCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  // Rebuilds the body's shape and broadphase entry at the next Reconcile.
  void MarkBodyDirty(BodyRec& rec) {
    rec.shapeDirty = true;
    dirty_ = true;
  }
  // Pushes RB's settings into its live body (mass, flags, constraints).
  void ApplySettings(BodyRec& rec);

  // False when RB has no body in this world.
  bool AddAttachment(Rigidbody& rb, BodyAttachment* a);
  void RemoveAttachment(BodyAttachment* a);

  // Builds what registration changes asked for. Cheap when nothing changed.
  void Reconcile();
  // One fixed step: poses in, simulate, poses out, trigger events.
  void Step(float dt);
  // Body of RB, built; nullptr when RB has no body here.
  btRigidBody* BodyOf(const Rigidbody& rb);

  bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit* hit, const QueryFilter& filter);
  bool CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, const QueryFilter& filter);
  // See PhysicsSystem::GetContacts.
  void ContactsOf(const Rigidbody& rb, std::vector<ContactPoint>* out) const;
  size_t ObjectCount() const { return colliders_.size() + bodies_.size(); }

  // The collider behind a collision object and a compound child index.
  Collider* ColliderOf(const btCollisionObject* obj, int childIndex) const;
  Rigidbody* RigidbodyOf(const btCollisionObject* obj) const;

  static constexpr int kSubSteps = 2;

 private:
  struct Pair {
    Collider* a;  // a->id() < b->id()
    Collider* b;
    ObjectId ida, idb;
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };

  void BuildColliderRec(ColliderRec& rec);
  void RebuildBody(BodyRec& rec);
  void RemoveFromDynamics(BodyRec& rec);
  void AddToDynamics(BodyRec& rec);
  void PushPoses();
  void PullPoses();
  void DispatchTriggers();
  void DropPairsOf(Collider& c, bool tell);
  void Deliver(int kind, Collider& self, Collider& other);
  Rigidbody* OwnerBody(const Collider& c) const;

  Scene* scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<TreeWorld> dynamics_;

  std::unordered_map<Collider*, std::unique_ptr<ColliderRec>> colliders_;  // own objects
  std::vector<Collider*> colliderOrder_;
  std::unordered_map<Rigidbody*, std::unique_ptr<BodyRec>> bodies_;
  std::vector<Rigidbody*> bodyOrder_;
  std::vector<Collider*> pendingColliders_;             // registered, owner not decided yet
  std::unordered_map<Collider*, Rigidbody*> memberOf_;  // non-trigger colliders inside a body
  bool dirty_ = false;

  std::vector<Pair> pairs_;  // overlaps reported last step, sorted
  std::vector<Pair> scratch_;
};

}  // namespace fr::detail
