/*
 * Holds a rigid body's settings and hands them to its Bullet body while it is registered in a
 * world. The fields can be set before there is a world and are read again whenever the Bullet body
 * is built. Most setters go through Apply, but the kinematic state and the centre of mass need a
 * full rebuild. The current velocity lives in the Bullet body while there is one; velocity_ and
 * angularVelocity_ stand in for it otherwise.
 */
#include <cmath>

#include "platform/physics/world.h"

namespace fr {

using detail::FromBt;
using detail::ToBt;

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->WorldFor(gameObject().scene())->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

// Reconcile comes first because a newly registered body has a record but no Bullet body yet, and
// ApplySettings returns at once without one.
void Rigidbody::Apply() {
  if (!world_ || !rec_) return;
  world_->Reconcile();
  if (rec_) world_->ApplySettings(*rec_);
}

void Rigidbody::SetMass(float kg) {
  // The negated comparison catches NaN and the second test infinity; a refused mass leaves the old
  // one in force.
  if (!(kg >= 0.001f) || !std::isfinite(kg)) {
    Log::Warning("Rigidbody on '" + gameObject().Path() + "': mass must be at least 0.001 kg; kept " +
                 std::to_string(mass_));
    return;
  }
  mass_ = kg;
  Apply();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_ && rec_) {
    // Kinematic and dynamic bodies sit in different broadphase groups.
    world_->MarkBodyDirty(*rec_);
    world_->Reconcile();
  }
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Apply();
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::isfinite(d) ? std::max(d, 0.f) : drag_;
  Apply();
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::isfinite(d) ? std::max(d, 0.f) : angularDrag_;
  Apply();
}

// Child shapes are stored relative to the centre of mass, so moving it means rebuilding the
// compound, not just reapplying settings.
void Rigidbody::SetCenterOfMass(const Vec3& local) {
  if (!Finite(local)) return;
  centerOfMass_ = local;
  if (world_ && rec_) {
    world_->MarkBodyDirty(*rec_);
    world_->Reconcile();
  }
}

void Rigidbody::SetNeverSleeps(bool on) {
  neverSleeps_ = on;
  Apply();
}

Vec3 Rigidbody::velocity() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!Finite(v)) return;
  velocity_ = v;
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this); b && !kinematic_) {
      // The linear factor is 0 on frozen axes: with Y frozen, a velocity of (3, 2, 1) reaches
      // Bullet as (3, 0, 1).
      b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
      b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this)) return FromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!Finite(w)) return;
  angularVelocity_ = w;
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this); b && !kinematic_) {
      b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
      b->activate(true);
    }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this))
      return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
  // Same rule as Bullet's, velocity plus spin cross arm, on the kept values. A spin of (0, 2, 0)
  // with an arm of (1, 0, 0) adds (0, 0, -2).
  return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().TransformPoint(centerOfMass_));
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  auto zero = [&](RigidbodyConstraints bit, float& comp) {
    if (HasAny(c, bit)) comp = 0.f;
  };
  // Clears the kept velocities on frozen axes. The live body's velocities are masked by
  // ApplySettings, which Apply reaches.
  zero(RigidbodyConstraints::FreezePositionX, velocity_.x);
  zero(RigidbodyConstraints::FreezePositionY, velocity_.y);
  zero(RigidbodyConstraints::FreezePositionZ, velocity_.z);
  zero(RigidbodyConstraints::FreezeRotationX, angularVelocity_.x);
  zero(RigidbodyConstraints::FreezeRotationY, angularVelocity_.y);
  zero(RigidbodyConstraints::FreezeRotationZ, angularVelocity_.z);
  Apply();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!Finite(force) || kinematic_) return;
  btRigidBody* b = world_ ? world_->BodyOf(*this) : nullptr;
  if (!b) {
    // Out of a world only the instant modes mean anything: they change the kept velocity.
    if (mode == ForceMode::Impulse)
      velocity_ += force / mass_;
    else if (mode == ForceMode::VelocityChange)
      velocity_ += force;
    return;
  }
  b->activate(true);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on 1200 kg becomes
    // a force of 3600, which moves the body at 3 again.
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(ToBt(force * mass_)); break;
  }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  // Uses the rotation alone, so the object's scale does not stretch the force.
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!Finite(force) || !Finite(worldPoint) || kinematic_) return;
  btRigidBody* b = world_ ? world_->BodyOf(*this) : nullptr;
  // Without a Bullet body the point of attack is dropped: the kept linear velocity may change, the
  // kept spin does not.
  if (!b) return AddForce(force, mode);
  b->activate(true);
  // Bullet wants the arm from the centre of mass in world axes, not the world point itself.
  const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * mass_), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * mass_), rel); break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!Finite(torque) || kinematic_) return;
  btRigidBody* b = world_ ? world_->BodyOf(*this) : nullptr;
  if (!b) return;
  b->activate(true);
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: {
      // Angular acceleration whatever the inertia: torque = I * alpha, in world axes.
      const btMatrix3x3& invI = b->getInvInertiaTensorWorld();
      b->applyTorque(invI.inverse() * t);
      break;
    }
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    // Adds to the spin directly, without the inertia, and masks frozen axes by hand.
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
  }
}

// ApplySettings works out the inertia of a dynamic body from its shapes and mass each time, so
// applying again is all a reset takes.
void Rigidbody::ResetInertiaTensor() { Apply(); }

void Rigidbody::WakeUp() {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  if (world_)
    if (btRigidBody* b = world_->BodyOf(*this)) return b->getActivationState() == ISLAND_SLEEPING;
  return false;
}

}  // namespace fr
