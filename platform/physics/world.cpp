/*
 * Simulates one scene with Bullet and carries poses, trigger events, contacts and query results
 * back to its components. Registration only queues work: Reconcile later makes each waiting
 * collider a static object or a member of the nearest body, then rebuilds the bodies marked dirty.
 * A step reconciles, pushes changed transforms in, simulates, pulls poses out and sends trigger
 * events. Bullet objects point back to their records, so a record must keep its address while
 * registered. Trigger callbacks run game code that may destroy colliders, so pairs are checked by
 * id before use.
 */
#include "platform/physics/world.h"

#include <algorithm>
#include <cmath>

namespace fr::detail {

namespace {

// Broadphase groups: static colliders never pair with each other or with
// kinematic bodies; triggers pair with dynamic and kinematic bodies only.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
// Bullet pairs two objects only if each one's group is in the other's mask. A kinematic body and a
// static collider fail both ways; a trigger and a kinematic body pass both ways.
constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

// World pose of a collider's shape origin (centre applied by the shape offset).
btTransform ObjectTransform(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// Relies on BuildColliderRec setting this flag for triggers and for nothing else.
bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool Live(const Component& c) { return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy(); }

enum EventKind { kEnter = 0, kStay = 1, kExit = 2 };

// True when C leaves the world although its object is still on, it is still
// enabled and nobody destroyed it: its whole scene is being torn down. Its
// overlaps then end silently, so no game code runs against a dying scene.
template <class T>
bool LeavingWithScene(const T& c) {
  const GameObject& g = c.gameObject();
  if (!g.activeInHierarchy() || !c.enabled() || g.destroyPending()) return false;
  for (const T* other : g.template GetComponents<T>())
    if (other == &c) return true;
  return false;  // destroyed on its own (GetComponents skips those)
}

// The bounce of a contact: the larger of the two objects' (see Collider).
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
  // Bullet keeps the rule in one process-wide hook; every world sets the same.
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  // Pools sized for a few hundred touching pairs (Bullet's default of 4096
  // each is written through at creation: megabytes touched before the first
  // step). A busier world takes the rest from the heap, with the same results.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  // The dynamics world gets plain pointers to these four objects, so they are made before it and
  // must outlive it.
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<TreeWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(btVector3(0, -PhysicsSystem::kGravity, 0));
  // Only moving objects get new bounds each step; static colliders are
  // marked asleep and updated by PushPoses when their transform moves.
  dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive their world when the scene is freed first: cut them loose.
  for (auto& [rb, rec] : bodies_) {
    if (rec->body) {
      // The last simulated velocity is kept in the component, so a body that joins another world
      // carries on at the same speed.
      rb->velocity_ = FromBt(rec->body->getLinearVelocity());
      rb->angularVelocity_ = FromBt(rec->body->getAngularVelocity());
    }
    // Attachments are detached here while the Bullet body still exists, and only then told to
    // forget it.
    RemoveFromDynamics(*rec);
    for (BodyAttachment* a : rec->attachments) a->Forget();
    rb->rec_ = nullptr;
    rb->world_ = nullptr;
  }
  for (auto& [c, rec] : colliders_) {
    if (rec->object) dynamics_->removeCollisionObject(rec->object.get());
    c->world_ = nullptr;
  }
  // A registered collider is either static, a member of a body or still waiting. Each group has
  // its own container, so all three are walked to clear world_.
  for (auto& [c, rb] : memberOf_) c->world_ = nullptr;
  for (Collider* c : pendingColliders_) c->world_ = nullptr;
  // Records go last: Bullet holds plain pointers to their objects, which by now have been taken
  // out of the dynamics world.
  bodies_.clear();
  colliders_.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  pendingColliders_.push_back(&c);
  dirty_ = true;
}

// Looks for the collider among the static ones, then among body members, and otherwise takes it
// off the waiting list. The exit events come last because they run game code, which should find
// the collider already out of the world.
void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  if (auto it = colliders_.find(&c); it != colliders_.end()) {
    if (it->second->object) dynamics_->removeCollisionObject(it->second->object.get());
    colliders_.erase(it);
    colliderOrder_.erase(std::find(colliderOrder_.begin(), colliderOrder_.end(), &c));
  } else if (auto m = memberOf_.find(&c); m != memberOf_.end()) {
    if (auto b = bodies_.find(m->second); b != bodies_.end()) {
      // The slot is emptied, not erased, so that the others still match the child numbers of the
      // current compound until RebuildBody makes a new one.
      for (Collider*& slot : b->second->colliders)
        if (slot == &c) slot = nullptr;
      b->second->shapeDirty = true;
      dirty_ = true;
    }
    memberOf_.erase(m);
  } else {
    pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), &c),
                            pendingColliders_.end());
  }
  c.world_ = nullptr;
  DropPairsOf(c, !LeavingWithScene(c));
}

// A static collider is rebuilt at once, while a member only marks its body for the next Reconcile.
// A waiting collider needs nothing, as its shape is yet to be built from the current fields.
void PhysicsWorld::RefreshCollider(Collider& c) {
  if (c.world_ != this) return;
  if (auto it = colliders_.find(&c); it != colliders_.end()) {
    BuildColliderRec(*it->second);
  } else if (auto m = memberOf_.find(&c); m != memberOf_.end()) {
    if (auto b = bodies_.find(m->second); b != bodies_.end()) b->second->shapeDirty = true;
    dirty_ = true;
  }
}

// Makes only the record; the Bullet body follows in Reconcile through RebuildBody. Colliders
// already placed in the subtree go back to the waiting list so that their owner is worked out
// again.
void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.world_) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rb.rec_ = rec.get();
  rb.world_ = this;
  bodies_.emplace(&rb, std::move(rec));
  bodyOrder_.push_back(&rb);
  // Colliders below it that were static (or in a body above) now belong to it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    // Triggers are skipped because they never join a body. A collider in neither map below is
    // already waiting, so it is not queued twice.
    if (c->world_ != this || c->isTrigger) continue;
    if (auto it = colliders_.find(c); it != colliders_.end()) {
      if (it->second->object) dynamics_->removeCollisionObject(it->second->object.get());
      colliders_.erase(it);
      colliderOrder_.erase(std::find(colliderOrder_.begin(), colliderOrder_.end(), c));
      pendingColliders_.push_back(c);
    } else if (auto m = memberOf_.find(c); m != memberOf_.end()) {
      if (auto b = bodies_.find(m->second); b != bodies_.end()) {
        for (Collider*& slot : b->second->colliders)
          if (slot == c) slot = nullptr;
        b->second->shapeDirty = true;
      }
      memberOf_.erase(m);
      pendingColliders_.push_back(c);
    }
  }
  dirty_ = true;
}

// Undoes AddBody: saves the velocities, takes the body out of Bullet, queues its colliders for a
// new owner and ends their trigger pairs.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  auto it = bodies_.find(&rb);
  if (it == bodies_.end()) return;
  BodyRec& rec = *it->second;
  if (rec.body) {
    rb.velocity_ = FromBt(rec.body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(rec.body->getAngularVelocity());
  }
  // Has to come before the record is erased, since Bullet and the attachments still refer to the
  // body it owns.
  RemoveFromDynamics(rec);
  // Its colliders fall back to being static (or join a body above).
  std::vector<Collider*> members;
  for (Collider* c : rec.colliders)
    if (c) members.push_back(c);
  for (Collider* c : members) {
    memberOf_.erase(c);
    pendingColliders_.push_back(c);
  }
  for (BodyAttachment* a : rec.attachments) a->Forget();
  rb.rec_ = nullptr;
  rb.world_ = nullptr;
  bodies_.erase(it);
  bodyOrder_.erase(std::find(bodyOrder_.begin(), bodyOrder_.end(), &rb));
  // Pairs of its colliders end: the body left the world.
  const bool tell = !LeavingWithScene(rb);
  for (Collider* c : members) DropPairsOf(*c, tell);
  dirty_ = true;
}

// Attaches at once if the body is already simulated; otherwise AddToDynamics does it when the body
// goes in. Returns false for a body not registered here, and the attachment is then not kept.
bool PhysicsWorld::AddAttachment(Rigidbody& rb, BodyAttachment* a) {
  auto it = bodies_.find(&rb);
  if (it == bodies_.end()) return false;
  it->second->attachments.push_back(a);
  if (it->second->inDynamics) a->Attach(*dynamics_, *it->second->body);
  return true;
}

void PhysicsWorld::RemoveAttachment(BodyAttachment* a) {
  for (auto& [rb, rec] : bodies_) {
    auto& list = rec->attachments;
    auto it = std::find(list.begin(), list.end(), a);
    if (it == list.end()) continue;
    // An attachment on a body outside the dynamics world is not attached at the moment, so there
    // is nothing to detach.
    if (rec->inDynamics) a->Detach(*dynamics_);
    list.erase(it);
  }
}

// Finds the nearest body at or above the collider that is registered in this world. A Rigidbody
// that is not registered, such as a disabled one, is passed over and the search goes on upwards.
// Triggers have no owner and stay objects of their own.
Rigidbody* PhysicsWorld::OwnerBody(const Collider& c) const {
  if (c.isTrigger) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->world_ == this && bodies_.count(rb)) return rb;
    }
  }
  return nullptr;
}

// Brings the Bullet side up to date with everything queued since the last call. It works in two
// passes, colliders first and bodies second, so a body that gains five colliders is rebuilt once
// and not five times. Without changes it costs one test, which lets queries and setters call it
// freely.
void PhysicsWorld::Reconcile() {
  if (!dirty_) return;
  // The flag is cleared and the list swapped out before the work, so whatever is queued meanwhile
  // waits for the next call instead of being lost.
  dirty_ = false;
  std::vector<Collider*> pending;
  pending.swap(pendingColliders_);
  for (Collider* c : pending) {
    if (Rigidbody* rb = OwnerBody(*c)) {
      BodyRec& rec = *bodies_.at(rb);
      rec.colliders.push_back(c);
      rec.shapeDirty = true;
      memberOf_[c] = rb;
    } else {
      auto rec = std::make_unique<ColliderRec>();
      rec->collider = c;
      ColliderRec& r = *rec;
      colliders_.emplace(c, std::move(rec));
      colliderOrder_.push_back(c);
      BuildColliderRec(r);
    }
  }
  // Goes by registration order and not by the order of the map, so bodies enter Bullet in the same
  // sequence as they were added.
  for (Rigidbody* rb : bodyOrder_) {
    BodyRec& rec = *bodies_.at(rb);
    if (rec.shapeDirty) RebuildBody(rec);
  }
}

// Builds or replaces the Bullet object of a collider that has no body. RefreshCollider calls it
// again for an existing record.
void PhysicsWorld::BuildColliderRec(ColliderRec& rec) {
  // The old object points at the old shape, so it leaves Bullet and is destroyed before the shape
  // is replaced.
  if (rec.object) dynamics_->removeCollisionObject(rec.object.get());
  rec.object.reset();
  Collider& c = *rec.collider;
  // A static mesh's tree waits until something reaches it.
  rec.shape = BuildShape(c, c.transform().lossyScale(), /*lazyTree=*/true);
  // Marks colliders carried along by a Rigidbody, either one above or, for a trigger, one on the
  // same object. PushPoses updates these on each step without comparing versions.
  rec.followsBody = false;
  for (const Transform* t = c.transform().parent(); t && !rec.followsBody; t = t->parent())
    if (t->gameObject().GetComponent<Rigidbody>()) rec.followsBody = true;
  if (c.isTrigger && c.transform().gameObject().GetComponent<Rigidbody>()) rec.followsBody = true;
  // Without a usable shape the record stays with a null object, so a later RefreshCollider can
  // still fill it in. Other code has to test object before using it.
  if (!rec.shape.shape) return;
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(rec.shape.shape.get());
  obj->setWorldTransform(ObjectTransform(c.transform()) * rec.shape.offset);
  obj->setFriction(c.friction);
  obj->setRestitution(c.restitution);
  // The index tells ColliderOf and RigidbodyOf which record type the pointer leads to, so the two
  // must be set together.
  obj->setUserPointer(&rec);
  obj->setUserIndex(int(RecKind::Collider));
  if (c.isTrigger) {
    // Without contact response Bullet still finds the overlaps, which DispatchTriggers reads, but
    // pushes nothing apart.
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    dynamics_->addCollisionObject(obj.get(), kGroupTrigger, kMaskTrigger);
  } else {
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    dynamics_->addCollisionObject(obj.get(), kGroupStatic, kMaskStatic);
  }
  obj->forceActivationState(ISLAND_SLEEPING);
  rec.syncedVersion = ChainVersion(c.transform());
  rec.object = std::move(obj);
}

// The reverse of AddToDynamics: attachments let go first, while the body is still in the world.
// Calling it for a body that is already out does nothing.
void PhysicsWorld::RemoveFromDynamics(BodyRec& rec) {
  if (!rec.inDynamics) return;
  for (BodyAttachment* a : rec.attachments) a->Detach(*dynamics_);
  dynamics_->removeRigidBody(rec.body.get());
  rec.inDynamics = false;
}

void PhysicsWorld::AddToDynamics(BodyRec& rec) {
  Rigidbody& rb = *rec.rb;
  const bool kin = rb.kinematic_;
  dynamics_->addRigidBody(rec.body.get(), kin ? kGroupKinematic : kGroupDynamic, kin ? kMaskKinematic : kMaskDynamic);
  rec.inDynamics = true;
  // Must follow addRigidBody, which gives a new dynamic body the world's gravity; ApplySettings
  // then puts the body's own choice in its place.
  ApplySettings(rec);
  for (BodyAttachment* a : rec.attachments) a->Attach(*dynamics_, *rec.body);
}

// Builds the compound shape from the member colliders and puts the body back into the dynamics
// world with its mass, pose and velocity. The Bullet body is created once and reused on later
// rebuilds, so only its shape and settings change.
void PhysicsWorld::RebuildBody(BodyRec& rec) {
  Rigidbody& rb = *rec.rb;
  const bool hadBody = rec.body != nullptr;
  btVector3 v = ToBt(rb.velocity_), w = ToBt(rb.angularVelocity_);
  // While a Bullet body exists its velocity is the current one; the component's fields may date
  // from the last time it was set.
  if (hadBody) {
    v = rec.body->getLinearVelocity();
    w = rec.body->getAngularVelocity();
  }
  // The body is taken out before its shape changes, because Bullet keeps collision data per pair
  // that was made for the old shape.
  RemoveFromDynamics(rec);
  rec.shapeDirty = false;

  rec.colliders.erase(std::remove(rec.colliders.begin(), rec.colliders.end(), nullptr), rec.colliders.end());
  auto compound = std::make_unique<btCompoundShape>(true, int(rec.colliders.size()));
  std::vector<ShapeHolder> shapes;
  std::vector<Collider*> children;
  const Transform& bodyT = rb.transform();
  const btTransform bodyWorld = ObjectTransform(bodyT);
  // Bullet places a body's origin at its centre of mass, so each child is shifted back by it. With
  // a centre of mass at (0, 0.3, 0), a child at (0, 1, 0) is stored at (0, 0.7, 0).
  const btTransform comShift(btQuaternion::getIdentity(), -ToBt(rb.centerOfMass_));
  for (Collider* c : rec.colliders) {
    ShapeHolder sh = BuildShape(*c, c->transform().lossyScale());
    if (!sh.shape) continue;
    if (!rb.kinematic_ && (c->shape() == ColliderShape::TriangleMesh || c->shape() == ColliderShape::HeightField)) {
      Log::Warning("collider on '" + c->gameObject().Path() +
                   "' is a mesh or height field on a moving body; only static ones are supported, it is left out");
      continue;
    }
    // The child's pose relative to the body without any scale, as the scale is already built into
    // the shape.
    btTransform rel = bodyWorld.inverse() * ObjectTransform(c->transform()) * sh.offset;
    compound->addChildShape(comShift * rel, sh.shape.get());
    // Children, shapes and compound children grow together, so a child number from Bullet is also
    // the index into rec.colliders, as ColliderOf expects.
    children.push_back(c);
    shapes.push_back(std::move(sh));
  }
  rec.colliders = children;

  // Bullet takes a mass of 0 to mean that forces and contacts do not move the body, as a kinematic
  // one requires.
  const float mass = rb.kinematic_ ? 0.f : rb.mass_;
  btVector3 inertia(0, 0, 0);
  if (!rb.kinematic_) {
    // A body without shapes has nothing to work out an inertia from, so it gets a tenth of its
    // mass on each axis: 1000 kg gives 100. With zero inertia it could not be turned at all.
    if (compound->getNumChildShapes() > 0)
      compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(mass, mass, mass) * 0.1f;
  }
  // Pose of the centre of mass in the world: an unrotated object at (5, 0, 0) with its centre of
  // mass at (0, 0.5, 0) starts at (5, 0.5, 0).
  const btTransform start = bodyWorld * btTransform(btQuaternion::getIdentity(), ToBt(rb.centerOfMass_));
  if (!hadBody) {
    rec.motion = std::make_unique<btDefaultMotionState>(start);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, rec.motion.get(), compound.get(), inertia);
    rec.body = std::make_unique<btRigidBody>(ci);
    rec.body->setUserPointer(&rec);
    rec.body->setUserIndex(int(RecKind::Body));
  } else {
    rec.body->setCollisionShape(compound.get());
    rec.body->setMassProps(mass, inertia);
    rec.body->setWorldTransform(start);
    // Bullet also writes poses from the interpolation transform, so leaving the old one there
    // would let the former pose show through.
    rec.body->setInterpolationWorldTransform(start);
    rec.motion->setWorldTransform(start);
  }
  if (!children.empty()) {
    // A Bullet body has one friction and one restitution for all its children, so the first
    // collider's values count for the whole body.
    rec.body->setFriction(children.front()->friction);
    rec.body->setRestitution(children.front()->restitution);
  }
  int flags = rec.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rec.body->setCollisionFlags(flags);
  rec.body->updateInertiaTensor();
  rec.body->setLinearVelocity(rb.kinematic_ ? btVector3(0, 0, 0) : v);
  rec.body->setAngularVelocity(rb.kinematic_ ? btVector3(0, 0, 0) : w);
  // Old shapes go only after the body points at the new compound.
  rec.compound = std::move(compound);
  rec.shapes = std::move(shapes);
  // Records the pose just used, so PushPoses does not take it for a move made by the game.
  rec.syncedVersion = ChainVersion(bodyT);
  AddToDynamics(rec);
}

// Copies the component's settings onto the Bullet body. It runs after a rebuild and after each
// simple setter, so it must give the same result when repeated. It also wakes the body, so a
// change acts on one that was asleep.
void PhysicsWorld::ApplySettings(BodyRec& rec) {
  if (!rec.body) return;
  Rigidbody& rb = *rec.rb;
  btRigidBody& b = *rec.body;
  // A kinematic body keeps the zero mass that RebuildBody gave it.
  if (!rb.kinematic_) {
    btVector3 inertia(0, 0, 0);
    if (rec.compound->getNumChildShapes() > 0)
      rec.compound->calculateLocalInertia(rb.mass_, inertia);
    else
      inertia = btVector3(rb.mass_, rb.mass_, rb.mass_) * 0.1f;
    b.setMassProps(rb.mass_, inertia);
    b.updateInertiaTensor();
  }
  // Bullet's damping is a fraction from 0 to 1, while the setters accept larger drags: a drag of 3
  // acts as 1.
  b.setDamping(std::clamp(rb.drag_, 0.f, 1.f), std::clamp(rb.angularDrag_, 0.f, 1.f));
  // Gravity is set per body. Without this flag Bullet would hand the body the world's gravity
  // again when it is next added, even with useGravity_ off.
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(rb.useGravity_ && !rb.kinematic_ ? dynamics_->getGravity() : btVector3(0, 0, 0));
  const RigidbodyConstraints c = rb.constraints_;
  // A factor of 0 stops forces and impulses from moving the body along that axis, while 1 leaves
  // them alone.
  btVector3 lin(HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f);
  btVector3 ang(HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f);
  b.setLinearFactor(lin);
  b.setAngularFactor(ang);
  // The factors act on later changes only, so motion already present on a newly frozen axis is
  // removed here.
  b.setLinearVelocity(b.getLinearVelocity() * lin);
  b.setAngularVelocity(b.getAngularVelocity() * ang);
  // The state has to be forced both ways, since Bullet's ordinary setter will not leave
  // DISABLE_DEACTIVATION. The second branch lets a body sleep again once it is neither kinematic
  // nor set to stay awake.
  if (rb.kinematic_ || rb.neverSleeps_)
    b.forceActivationState(DISABLE_DEACTIVATION);
  else if (b.getActivationState() == DISABLE_DEACTIVATION)
    b.forceActivationState(ACTIVE_TAG);
  b.activate(true);
}

// Reconciles first, so a body registered a moment ago already has its Bullet body when a getter or
// a force asks for it. Returns null for a Rigidbody not registered here.
btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& rb) {
  Reconcile();
  auto it = bodies_.find(const_cast<Rigidbody*>(&rb));
  return it == bodies_.end() ? nullptr : it->second->body.get();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) const {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == int(RecKind::Collider))
    return static_cast<const ColliderRec*>(obj->getUserPointer())->collider;
  if (obj->getUserIndex() == int(RecKind::Body)) {
    const auto* rec = static_cast<const BodyRec*>(obj->getUserPointer());
    // The child number picks the exact collider of a compound. A number out of range, such as -1,
    // or an emptied slot falls back to the first collider the body still has.
    if (childIndex >= 0 && size_t(childIndex) < rec->colliders.size() && rec->colliders[childIndex])
      return rec->colliders[childIndex];
    for (Collider* c : rec->colliders)
      if (c) return c;
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::RigidbodyOf(const btCollisionObject* obj) const {
  if (obj && obj->getUserIndex() == int(RecKind::Body)) return static_cast<const BodyRec*>(obj->getUserPointer())->rb;
  return nullptr;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::PushPoses() {
  // Moves into Bullet only what changed since the last sync, found by comparing chain versions. A
  // dynamic body moved by the game is thus placed anew, while one that only the simulation moved
  // is left alone.
  for (Rigidbody* rb : bodyOrder_) {
    BodyRec& rec = *bodies_.at(rb);
    if (!rec.body) continue;
    const uint64_t v = ChainVersion(rb->transform());
    if (v == rec.syncedVersion) continue;
    rec.syncedVersion = v;
    const btTransform t =
        ObjectTransform(rb->transform()) * btTransform(btQuaternion::getIdentity(), ToBt(rb->centerOfMass_));
    rec.motion->setWorldTransform(t);
    // A kinematic body gets just its motion state: Bullet reads it during the step and derives the
    // body's velocity from the distance moved. A dynamic body is put in place directly and woken.
    if (!rb->kinematic_) {
      rec.body->setWorldTransform(t);
      rec.body->setInterpolationWorldTransform(t);
      rec.body->activate(true);
    }
  }
  for (Collider* c : colliderOrder_) {
    ColliderRec& rec = *colliders_.at(c);
    if (!rec.object) continue;
    if (!rec.followsBody) {
      const uint64_t v = ChainVersion(c->transform());
      if (v == rec.syncedVersion) continue;
      rec.syncedVersion = v;
    }
    rec.object->setWorldTransform(ObjectTransform(c->transform()) * rec.shape.offset);
    // Bullet does not refresh the bounds of sleeping objects here, so without this call the
    // broadphase would still look for the collider at its old place.
    dynamics_->updateSingleAabb(rec.object.get());
  }
}

void PhysicsWorld::PullPoses() {
  for (Rigidbody* rb : bodyOrder_) {
    BodyRec& rec = *bodies_.at(rb);
    // Kinematic bodies are led by their transform, not the other way round, and a sleeping body
    // has not moved.
    if (!rec.body || !rec.inDynamics || rb->kinematic_ || !rec.body->isActive()) continue;
    btRigidBody& b = *rec.body;
    // Frozen axes stay frozen even against a velocity set directly.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    const btTransform& t = b.getWorldTransform();
    const Quat rot = FromBt(t.getRotation());
    // Goes back from the centre of mass to the object's origin: (5, 0.5, 0) with a centre of mass
    // at (0, 0.5, 0) and no rotation gives (5, 0, 0).
    const Vec3 pos = FromBt(t.getOrigin()) - rot * rb->centerOfMass_;
    rb->transform().SetPoseFromSimulation(pos, rot);
    // Read after the transform is written, so the simulation's own move does not look like one by
    // the game in the next PushPoses.
    rec.syncedVersion = ChainVersion(rb->transform());
  }
}

// The order matters: shapes and poses must be current before Bullet runs, and trigger events go
// out last so that game code sees the new poses.
void PhysicsWorld::Step(float dt) {
  Reconcile();
  PushPoses();
  // Splits dt into kSubSteps equal parts. If that were 2, a dt of 0.02 would run as two steps of
  // 0.01.
  dynamics_->stepSimulation(dt, kSubSteps, dt / float(kSubSteps));
  PullPoses();
  DispatchTriggers();
}

// ---------------------------------------------------------------- triggers

void PhysicsWorld::DispatchTriggers() {
  // Collects the overlapping pairs of this step, compares them with those of the last one in
  // pairs_, and sends exit, enter and stay events in that order, to both colliders of a pair.
  scratch_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    if (!IsTrigger(oa) && !IsTrigger(ob)) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet also keeps contact points for shapes that are close but apart; a positive distance
      // is such a gap and no overlap.
      if (pt.getDistance() > 0.f) continue;
      Collider* a = ColliderOf(oa, pt.m_index0);
      Collider* b = ColliderOf(ob, pt.m_index1);
      if (!a || !b || a == b) continue;
      // Puts the lower generation first, so a pair has one form whichever way Bullet reports it: 9
      // and 4 is stored as 4 and 9, the same as 4 and 9.
      if (b->id().generation < a->id().generation) std::swap(a, b);
      scratch_.push_back({a, b, a->id(), b->id()});
    }
  }
  auto less = [](const Pair& x, const Pair& y) {
    if (x.ida.generation != y.ida.generation) return x.ida.generation < y.ida.generation;
    return x.idb.generation < y.idb.generation;
  };
  std::sort(scratch_.begin(), scratch_.end(), less);
  // Two shapes can touch at several points and would otherwise be listed once for each. Sorting
  // has put equal pairs side by side, as unique needs.
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

  std::vector<Pair> ended, started, kept;
  // Both lists must be sorted by the same rule for these set operations. With A and B before and B
  // and C now, A has ended, C has started and B is kept.
  std::set_difference(pairs_.begin(), pairs_.end(), scratch_.begin(), scratch_.end(), std::back_inserter(ended), less);
  std::set_difference(scratch_.begin(), scratch_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(started),
                      less);
  std::set_intersection(scratch_.begin(), scratch_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(kept), less);
  // Stored before any event goes out, because a callback that removes a collider makes DropPairsOf
  // edit pairs_, and a later assignment would bring the dropped pairs back.
  pairs_ = scratch_;

  // False once a callback has ended the pair through DropPairsOf, so no enter or stay follows an
  // exit already sent.
  auto stillPaired = [this](const Pair& p) { return std::find(pairs_.begin(), pairs_.end(), p) != pairs_.end(); };
  // Compares the object found by id with the stored pointer without reading through it, because
  // the collider may have been destroyed by an earlier callback.
  auto alive = [](const Pair& p) { return LookupObject(p.ida) == p.a && LookupObject(p.idb) == p.b; };
  for (const Pair& p : ended) {
    if (!alive(p)) continue;
    Deliver(kExit, *p.a, *p.b);
    // Checked again between the two deliveries, since the first may have destroyed either
    // collider.
    if (alive(p)) Deliver(kExit, *p.b, *p.a);
  }
  for (const Pair& p : started) {
    if (!alive(p) || !stillPaired(p)) continue;
    Deliver(kEnter, *p.a, *p.b);
    if (alive(p) && stillPaired(p)) Deliver(kEnter, *p.b, *p.a);
  }
  for (const Pair& p : kept) {
    if (!alive(p) || !stillPaired(p)) continue;
    Deliver(kStay, *p.a, *p.b);
    if (alive(p) && stillPaired(p)) Deliver(kStay, *p.b, *p.a);
  }
}

// Ends all overlaps of a collider that is leaving, with exit events to both sides if tell is set.
// Unlike DispatchTriggers it does not wait for the next step.
void PhysicsWorld::DropPairsOf(Collider& c, bool tell) {
  std::vector<Pair> gone;
  for (const Pair& p : pairs_)
    if (p.a == &c || p.b == &c) gone.push_back(p);
  if (gone.empty()) return;
  // The pairs are removed before any event is sent, so a callback that gets back here finds none
  // left and no exit goes out twice.
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.a == &c || p.b == &c; }),
               pairs_.end());
  if (!tell) return;
  // Read up front, since a callback may destroy the collider and its id could not be read from it
  // afterwards.
  const ObjectId self = c.id();
  for (const Pair& p : gone) {
    Collider* other = p.a == &c ? p.b : p.a;
    const ObjectId oid = other->id();
    if (LookupObject(oid) != other || LookupObject(self) != &c) continue;
    Deliver(kExit, *other, c);
    if (LookupObject(oid) == other && LookupObject(self) == &c) Deliver(kExit, c, *other);
  }
}

// Calls the trigger handler on the components of one collider's object and, for a member of a body
// elsewhere in the hierarchy, on those of the body's object. The targets are gathered as Refs
// first, because a handler may add or destroy components while the list is walked.
void PhysicsWorld::Deliver(int kind, Collider& self, Collider& other) {
  // Targets: the collider's object, and its body's object when that is another.
  std::vector<Ref<Component>> targets;
  auto addObject = [&targets](GameObject& o) {
    for (const auto& comp : o.components()) targets.emplace_back(comp.get());
  };
  addObject(self.gameObject());
  auto m = memberOf_.find(&self);
  if (m != memberOf_.end() && &m->second->gameObject() != &self.gameObject()) addObject(m->second->gameObject());
  const Ref<Collider> otherRef(&other);
  for (const Ref<Component>& r : targets) {
    Component* comp = r.Get();
    Collider* o = otherRef.Get();
    // Once the other collider is gone there is nothing to pass on, so the remaining targets are
    // not called.
    if (!o) return;
    // Tested right before each call, as an earlier handler may have destroyed or switched off this
    // component.
    if (!comp || !Live(*comp)) continue;
    switch (kind) {
      case kEnter: comp->OnTriggerEnter(*o); break;
      case kStay: comp->OnTriggerStay(*o); break;
      default: comp->OnTriggerExit(*o); break;
    }
  }
}

// ---------------------------------------------------------------- queries

namespace {

// Keeps the closest hit as Bullet's own callback does, but first leaves out the ignored body and,
// unless the filter asks for them, triggers.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), filter(f), ignoreObj(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == ignoreObj) return false;
    if (!filter.hitTriggers && IsTrigger(obj)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    if (r.m_localShapeInfo)
      childIndex = r.m_localShapeInfo->m_triangleIndex;
    else
      childIndex = -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  QueryFilter filter;
  const btCollisionObject* ignoreObj;
  int childIndex = -1;
};

// Answers only whether anything overlaps. Its needsCollision replaces Bullet's group and mask
// test, so just the ignored object and unwanted triggers are left out.
struct BoxCallback : btCollisionWorld::ContactResultCallback {
  BoxCallback(const QueryFilter& f, const btCollisionObject* ignore) : filter(f), ignoreObj(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == ignoreObj) return false;
    if (!filter.hitTriggers && IsTrigger(obj)) return false;
    return true;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Points with a gap do not count, while shapes that just touch, at distance 0, do.
    if (cp.getDistance() <= 0.f) found = true;
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject* ignoreObj;
  bool found = false;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit* hit,
                           const QueryFilter& filter) {
  Reconcile();
  const float len = glm::length(dir);
  // Refuses a direction too short to normalise, and distances or lengths that are zero, infinite
  // or NaN, since no proper end point would come of them.
  if (!(len > 1e-6f) || !(maxDistance > 0.f) || !std::isfinite(maxDistance) || !std::isfinite(len)) return false;
  // With a unit direction maxDistance is in world units whatever the length of dir: (0, 0, 2) and
  // 10 end 10 units away, and a hit at fraction 0.25 is at distance 2.5.
  const Vec3 d = dir / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * maxDistance);
  const btCollisionObject* ignore = nullptr;
  if (filter.ignore)
    if (auto it = bodies_.find(const_cast<Rigidbody*>(filter.ignore)); it != bodies_.end())
      ignore = it->second->body.get();
  RayCallback cb(from, to, filter, ignore);
  dynamics_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld);
    hit->distance = cb.m_closestHitFraction * maxDistance;
    hit->collider = ColliderOf(cb.m_collisionObject, -1);
    hit->rigidbody = RigidbodyOf(cb.m_collisionObject);
  }
  return true;
}

// Reads the contacts Bullet found last and appends them to out without clearing it. It does not
// reconcile, so a body that has not entered the dynamics world yet reports none.
void PhysicsWorld::ContactsOf(const Rigidbody& rb, std::vector<ContactPoint>* out) const {
  auto it = bodies_.find(const_cast<Rigidbody*>(&rb));
  if (!out || it == bodies_.end() || !it->second->body || !it->second->inDynamics) return;
  const btRigidBody* self = it->second->body.get();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // Bullet may list the body on either side of a manifold, so the normal, point and child number
    // below are chosen by which side it is on.
    const bool first = m->getBody0() == self;
    if (!first && m->getBody1() != self) continue;
    const btCollisionObject* other = first ? m->getBody1() : m->getBody0();
    if (IsTrigger(other)) continue;
    const btRigidBody* otherBody = btRigidBody::upcast(other);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > 0.f) continue;
      // Bullet's normal points from the second object into the first.
      const btVector3 normal = first ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
      const btVector3 at = first ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
      // Velocity of the body at the contact point, spin included. The other body's is taken off
      // next; a static collider has no body and counts as standing still.
      btVector3 rel = self->getVelocityInLocalPoint(at - self->getCenterOfMassPosition());
      if (otherBody) rel -= otherBody->getVelocityInLocalPoint(at - otherBody->getCenterOfMassPosition());
      // Removes the part along the normal and leaves the sliding: (3, -2, 0) against normal (0, 1,
      // 0) leaves (3, 0, 0), a slide speed of 3.
      const btVector3 slide = rel - normal * rel.dot(normal);
      ContactPoint c;
      c.point = FromBt(at);
      c.normal = FromBt(normal);
      c.impulse = pt.getAppliedImpulse();
      c.slideSpeed = slide.length();
      // Takes the child number of the other side, because that is the object it is looked up in.
      c.other = ColliderOf(other, first ? pt.m_index1 : pt.m_index0);
      c.surface = c.other ? c.other->SurfaceAt(c.point) : Surface::Default;
      out->push_back(c);
    }
  }
}

bool PhysicsWorld::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                            const QueryFilter& filter) {
  Reconcile();
  // Negative extents are made positive and very thin ones widened, so a box given with a zero
  // extent can still overlap something.
  btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3(0.01f))));
  // The probe lives on the stack and is never added to the world, so the test leaves the
  // simulation as it was.
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
  const btCollisionObject* ignore = nullptr;
  if (filter.ignore)
    if (auto it = bodies_.find(const_cast<Rigidbody*>(filter.ignore)); it != bodies_.end())
      ignore = it->second->body.get();
  BoxCallback cb(filter, ignore);
  cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  dynamics_->contactTest(&probe, cb);
  return cb.found;
}

}  // namespace fr::detail
