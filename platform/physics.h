// Rigid bodies, colliders and trigger volumes.
//
// Each scene has its own physics world, stepped once per fixed step of 0.02 s
// of scaled time (none while the time scale is 0) by the PhysicsSystem, which
// the app adds to the engine:
//   engine.AddSystem(std::make_unique<fr::PhysicsSystem>());
// Without that system every component here is inert: it keeps its fields and
// answers from them, and nothing moves.
//
// Bodies. A collider on an object with no Rigidbody on itself or above it is
// static. A Rigidbody gathers the non-trigger colliders on its object and
// below it (down to the next Rigidbody) into one body: dynamic, or kinematic
// when isKinematic. Trigger colliders are always bodies of their own that
// follow their transform and push nothing.
//
// Transforms. Before each step, a body whose transform (or a parent's) was set
// by game code since the last step is moved there: a dynamic body keeps its
// velocity (a teleport), a kinematic body is swept there so what it pushes
// sees its speed. After the step, dynamic bodies write their pose back.
// Collider fields and scales are read when the collider joins the world (at
// the next physics step or query after it was switched on, so fields filled
// right after AddComponent count); call RefreshShape() after changing them
// later. Keep boxes under a few hundred metres: build large ground from a
// MeshCollider or a HeightFieldCollider, as rays and contacts against one
// huge box lose precision.
//
// Triggers. While a trigger collider overlaps another collider (at least one
// of the two on a dynamic body), the components of both objects hear
// OnTriggerEnter once when the overlap begins, OnTriggerStay on each later
// step while it lasts, and OnTriggerExit when it ends or when either collider
// leaves the world (switched off or destroyed). Each gets the other collider.
// A collider's events also go to its Rigidbody's object when that is another
// object. After a step, exits are delivered first, then enters, then stays.
// Only live components (enabled, on an active object) hear them.
//
// Objects switched off leave the world; switched on, they come back where
// their transform is. Everything here is main-thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace fr {

class Rigidbody;
class Scene;

namespace detail {
class PhysicsWorld;
struct BodyRec;
struct ColliderRec;
}  // namespace detail

// ---------------------------------------------------------------- surfaces

// What a collider is made of, as a tyre or a car body meets it. The vehicle
// reports it for each wheel's ground and each contact of its body; the
// effects and sounds follow it (dust on loose ground, a rumble off the road,
// sparks where metal slides on something hard). Count is not a surface.
enum class Surface : uint8_t { Default, Asphalt, Kerb, Concrete, Dirt, Grass, Sand, Rock, Wall, Barrier, Car, Count };

// One row of the surface table (platform/physics/surface.cpp), the single
// home of what each surface is like.
struct SurfaceInfo {
  const char* name;   // "asphalt", for logs and dumps
  float friction;     // the collider's friction and bounce SetSurface gives
  float restitution;  //   (see Collider)
  float dust;         // 0 none .. 1 loose ground: a rolling wheel throws dust
  float rumble;       // 0 smooth .. 1 the roughest ride, heard under the tyres
  bool sparks;        // hard and rigid: a car body sliding on it strikes sparks
};
// The row of SURFACE; out-of-range values read as Default.
const SurfaceInfo& SurfaceInfoOf(Surface surface);

// ---------------------------------------------------------------- colliders

enum class ColliderShape { Box, Sphere, Capsule, TriangleMesh, HeightField };

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.f};         // shape offset in the object's own axes, before scale
  // Where two colliders touch, the friction is the product of theirs and the
  // bounce the larger of the two: a bouncy body bounces off any surface, and
  // a surface given a bounce (a tyre wall) throws back whatever hits it.
  float friction = 0.6f;    // 0..1 and above; the body takes its first collider's
  float restitution = 0.f;  // 0 = no bounce .. 1 = all the speed back
  // What the collider is made of (read whenever asked, no refresh needed).
  Surface surface = Surface::Default;

  virtual ColliderShape shape() const = 0;
  // Tags the collider as SURFACE and takes that surface's friction and bounce.
  void SetSurface(Surface s);
  // The surface at WORLDPOINT on the collider: `surface`, unless the shape
  // keeps a surface per part (a height field's cells).
  virtual Surface SurfaceAt(const Vec3& worldPoint) const;
  // The live Rigidbody this collider belongs to, or nullptr when it is static
  // or a trigger (triggers are bodies of their own).
  Rigidbody* attachedRigidbody() const;
  // Rebuilds the shape from the fields and the transform's scale.
  void RefreshShape();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  friend class PhysicsSystem;
  detail::PhysicsWorld* world_ = nullptr;  // set while registered
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.f};  // full extents in metres, before scale
  ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override { return ColliderShape::Sphere; }
};

// A capsule along the object's X (0), Y (1) or Z (2) axis; HEIGHT includes the caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  ColliderShape shape() const override { return ColliderShape::Capsule; }
};

// A static triangle mesh (roads, ramps, buildings). On a dynamic body it is
// refused with a log line and takes no part.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;     // object space, before scale
  std::vector<uint32_t> indices;  // three per triangle
  ColliderShape shape() const override { return ColliderShape::TriangleMesh; }
};

// A static height field: COLUMNS x ROWS samples, row-major (x fastest),
// CELLSIZE metres apart along X and Z, starting at the object's origin; each
// sample is a height in metres above the object's origin.
class HeightFieldCollider : public Collider {
 public:
  int columns = 0;
  int rows = 0;
  float cellSize = 1.f;
  std::vector<float> heights;
  // Optional: one surface per cell, (columns - 1) x (rows - 1), row-major; a
  // point outside the cells, or a list of another size, reads as `surface`.
  std::vector<Surface> cellSurfaces;
  ColliderShape shape() const override { return ColliderShape::HeightField; }
  Surface SurfaceAt(const Vec3& worldPoint) const override;
};

// ---------------------------------------------------------------- bodies

// Per-axis constraints on world axes; combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

enum class ForceMode {
  Force,           // newtons, applied over the next step
  Acceleration,    // metres per second squared, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// A body driven by the physics. Setters take effect at once when the body is
// in a world, and are kept for when it enters one otherwise. Angles are
// radians per second for angular velocity. Main thread only.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);  // values below 0.001 are refused with a log line
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Linear and angular damping per second, 0 = none.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  // The centre of mass in the object's own axes (metres, unscaled). Lowering
  // it below the colliders keeps cars from rolling over in corners.
  const Vec3& centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vec3& local);
  // A body that never falls asleep (vehicles, the player).
  bool neverSleeps() const { return neverSleeps_; }
  void SetNeverSleeps(bool on);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  // Velocity of the body at a world point.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Setting constraints replaces all of them; None clears all at once. The
  // velocity along a frozen axis is zeroed.
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Recomputes the inertia tensor from the colliders and the mass.
  void ResetInertiaTensor();
  void WakeUp();
  bool IsSleeping() const;
  // True while the body is in a physics world.
  bool inWorld() const { return rec_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  friend class PhysicsSystem;
  void Apply();  // pushes every setting into the live body

  float mass_ = 1.f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  Vec3 centerOfMass_{0.f};
  bool neverSleeps_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vec3 velocity_{0.f};  // kept while out of a world
  Vec3 angularVelocity_{0.f};
  detail::BodyRec* rec_ = nullptr;  // set while in a world
  detail::PhysicsWorld* world_ = nullptr;
};

// ---------------------------------------------------------------- queries

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;    // what was hit
  Rigidbody* rigidbody = nullptr;  // its body, nullptr when static
};

// One contact of a body after the last physics step (its last sub-step).
struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};          // out of the other collider, toward the body
  float impulse = 0.f;                 // newton-seconds the contact pushed with in the last sub-step
  float slideSpeed = 0.f;              // m/s the two surfaces slide past each other
  Collider* other = nullptr;           // what the body touches
  Surface surface = Surface::Default;  // the other's surface at the point
};

struct QueryFilter {
  bool hitTriggers = false;
  const Rigidbody* ignore = nullptr;  // a body the query passes through (the caster's own)
};

// ---------------------------------------------------------------- system

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  static constexpr float kGravity = 9.81f;

  // The system of the current engine, or nullptr.
  static PhysicsSystem* Current();

  void FixedStep(float dt) override;
  void SceneCreated(Scene& scene) override;
  void SceneDestroying(Scene& scene) override;

  // The closest hit along the ray from ORIGIN in DIRECTION (any length) within
  // MAXDISTANCE in SCENE's world. Hits nothing when the scene has no world.
  bool Raycast(const Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
               const QueryFilter& filter = {});
  // True when a box (centre, half extents, rotation) overlaps any collider.
  bool CheckBox(const Scene& scene, const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                const QueryFilter& filter = {});

  // Appends to OUT the contacts RB's body had with other colliders after the
  // last physics step (touching points only; triggers never). Nothing when
  // RB is not in a world.
  void GetContacts(const Rigidbody& rb, std::vector<ContactPoint>* out);

  // Bodies and static colliders in SCENE's world (for tests and benchmarks).
  size_t BodyCount(const Scene& scene) const;

  // The world of SCENE, made on first use (the engine may not announce the
  // scene that keeps objects across loads). Used by the vehicle package.
  detail::PhysicsWorld* WorldFor(Scene& scene);
  detail::PhysicsWorld* FindWorld(const Scene& scene) const;

  // State of a package built on the physics (vehicle settings, the player
  // vehicle) that lives exactly as long as this system, so each engine starts
  // from the defaults. T must be default-constructible.
  template <class T>
  T& PackageState() {
    std::shared_ptr<void>& slot = packageStates_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> packageStates_;
  std::unordered_map<const Scene*, std::unique_ptr<detail::PhysicsWorld>> worlds_;
  std::vector<const Scene*> order_;  // step order: creation order of the worlds
};

// Queries on the active scene of the current engine; no system: no hit.
class Physics {
 public:
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                      const QueryFilter& filter = {});
  static bool CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                       const QueryFilter& filter = {});
};

}  // namespace fr
