#include "platform/vehicle/vehicle_sim.h"

#include <algorithm>
#include <cmath>

namespace fr::detail {

namespace {

constexpr float kRollInfluence = 0.15f;  // 0: side forces at the centre of mass, 1: at the ground
constexpr float kLateralRelax = 0.9f;    // share of the sideways patch speed removed per pass
constexpr int kPasses = 2;
constexpr float kSlipFloor = 2.f;  // m/s, see VehicleWheel
constexpr float kAirDensity = 1.225f;
constexpr float kDragArea = 0.62f;  // drag coefficient x frontal area, m^2
constexpr float kDownforce = 0.9f;  // newtons per (m/s)^2 while on the ground
constexpr float kRollingResistance = 0.012f;

// A hit whose normal is steeper than this against the ray (cosine) is the
// face of a step, not ground: see WheelRaycaster.
constexpr float kStepFaceCos = 0.4f;

// Wheel rays pass through the car's own body and through trigger volumes.
// A ray tilts with the body (rolled or pitched by a wheel already up on a
// kerb), so the ray of a wheel beside the kerb can meet the kerb's upright
// face. Bullet would then push along that face's normal, ten times over (its
// cap for a contact seen edge-on): the car is shoved sideways off the kerb
// and pinned there under full gas. Such a hit holds the wheel up along the
// ray instead, so the car rises until the ray clears the top and climbs on.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
          : ClosestRayResultCallback(a, b), self(s) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self || !obj->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject* self;
    } cb(from, to, &self_);
    world_.rayTest(from, to, cb);
    Note(from, cb.hasHit() ? cb.m_collisionObject : nullptr);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    const btVector3 up = (from - to).normalized();
    btVector3 n = cb.m_hitNormalWorld.normalized();
    if (n.dot(up) < kStepFaceCos) n = up;
    result.m_hitNormalInWorld = n;
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

  // What the last ray from FROM (a wheel's mount) hit, or nullptr. Bullet
  // keeps no more than "some ground" per wheel, so the rays of the latest
  // sub-step are remembered by where they started.
  const btCollisionObject* HitFrom(const btVector3& from) const {
    for (const Hit& h : hits_)
      if (h.from == from) return h.object;
    return nullptr;
  }

 private:
  struct Hit {
    btVector3 from{0, 0, 0};
    const btCollisionObject* object = nullptr;
  };
  void Note(const btVector3& from, const btCollisionObject* object) {
    hits_[next_] = {from, object};
    next_ = (next_ + 1) % hits_.size();
  }
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
  std::array<Hit, 4> hits_{};  // one per wheel, oldest replaced
  size_t next_ = 0;
};

// Mass that an impulse along DIR at offset R from the centre of mass seems to push against:
// dividing the impulse by it gives the change of speed at that point. With R zero it is the body's
// mass; a lever arm lowers it, since part of the impulse goes into turning. A body that cannot
// move gives 0, so no impulse is asked of it.
float EffectiveMass(const btRigidBody& b, const btVector3& r, const btVector3& dir) {
  const btVector3 rxd = r.cross(dir);
  const float k = b.getInvMass() + dir.dot((b.getInvInertiaTensorWorld() * rxd).cross(r));
  return k > 1e-9f ? 1.f / k : 0.f;
}

}  // namespace

class RaycastCar final : public btRaycastVehicle {
 public:
  RaycastCar(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster, VehicleSim& sim)
      : btRaycastVehicle(tuning, chassis, raycaster), sim_(sim) {}
  void updateFriction(btScalar timeStep) override { sim_.Friction(*this, timeStep); }

 private:
  VehicleSim& sim_;
};

VehicleSim::VehicleSim(const VehicleTemplate& design, Rigidbody& rb) : design_(design), rb_(&rb) {}

VehicleSim::~VehicleSim() { Unregister(); }

// Cheap to call before each step: once joined it just reports whether the car exists. While the
// body is in no world it returns false and can be tried again.
bool VehicleSim::EnsureRegistered() {
  if (world_) return car_ != nullptr;
  if (!rb_->inWorld()) return false;
  PhysicsSystem* sys = PhysicsSystem::Current();
  PhysicsWorld* w = sys ? sys->FindWorld(rb_->gameObject().scene()) : nullptr;
  if (!w) return false;
  w->Reconcile();
  world_ = w;  // before AddAttachment, which may call Attach at once
  // Clearing world_ after a refusal lets the next call try again.
  if (!w->AddAttachment(*rb_, this)) world_ = nullptr;
  return car_ != nullptr;
}

// Can be called repeatedly, as the destructor does after OnDisable. After Forget, world_ is null
// and the world is not touched.
void VehicleSim::Unregister() {
  if (world_) world_->RemoveAttachment(this);
  world_ = nullptr;
  car_.reset();
  raycaster_.reset();
}

// Even wheels are on the left and the first two in front, so wheel 1 is front right. The height is
// that of the suspension mount above the body's origin, less the centre of mass: radius 0.35, rest
// length 0.3 and centre at 0.5 give 0.15.
btVector3 VehicleSim::Connection(int i) const {
  const float x = (i % 2 == 0 ? -0.5f : 0.5f) * design_.track;
  const float z = (i < 2 ? 0.5f : -0.5f) * design_.wheelBase;
  const float y = design_.wheelRadius + design_.suspensionRestLength - rb_->centerOfMass().y;
  return btVector3(x, y, z) - ToBt(Vec3(rb_->centerOfMass().x, 0.f, rb_->centerOfMass().z));
}

void VehicleSim::Attach(btDiscreteDynamicsWorld& world, btRigidBody& body) {
  dynamics_ = &world;
  raycaster_ = std::make_unique<WheelRaycaster>(world, body);
  btRaycastVehicle::btVehicleTuning tuning;
  // The floor keeps the square roots below real and the spring pushing outward.
  const float k = std::max(design_.suspensionStiffness, 1.f);
  tuning.m_suspensionStiffness = k;
  // Bullet multiplies each wheel's spring and damper by the whole chassis mass, so four wheels
  // together have stiffness 4k and damping 4c per unit of mass. The ratio is then 4c / (2
  // sqrt(4k)) = c / sqrt(k): k = 36 gives c = 2.1 and a ratio of 0.35.
  tuning.m_suspensionCompression = 0.35f * std::sqrt(k);  // damping ratio about 0.35 going in
  tuning.m_suspensionDamping = 0.5f * std::sqrt(k);       // and 0.5 coming out
  tuning.m_maxSuspensionTravelCm = design_.suspensionTravel * 100.f;
  tuning.m_frictionSlip = design_.grip;
  // Landings load a wheel with many times its share of the weight.
  tuning.m_maxSuspensionForce = design_.mass * PhysicsSystem::kGravity * 4.f;
  car_ = std::make_unique<RaycastCar>(tuning, &body, raycaster_.get(), *this);
  // Right is x, up is y and forward is z; Friction reads the basis columns in the same order.
  car_->setCoordinateSystem(0, 1, 2);
  for (int i = 0; i < 4; ++i) {
    btWheelInfo& w = car_->addWheel(Connection(i), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                    design_.suspensionRestLength, design_.wheelRadius, tuning, i < 2);
    w.m_rollInfluence = kRollInfluence;
  }
  car_->resetSuspension();
  world.addAction(car_.get());
}

void VehicleSim::Detach(btDiscreteDynamicsWorld& world) {
  // The world holds a raw pointer to the car, so the action must go before the car does; the car
  // in turn points at the raycaster and is freed first.
  if (car_) world.removeAction(car_.get());
  car_.reset();
  raycaster_.reset();
  dynamics_ = nullptr;
  for (VehicleWheel& w : results) w = VehicleWheel{};
}

bool VehicleSim::WheelPose(int i, Vec3* position, Quat* rotation) const {
  if (!car_ || i < 0 || i >= car_->getNumWheels()) return false;
  // False asks for the body's simulated transform, not the motion state's. Bullet also clears the
  // wheel's contact flag here until the next ray cast, so contact data should be read from
  // results.
  car_->updateWheelTransform(i, false);
  const btTransform& t = car_->getWheelInfo(i).m_worldTransform;
  *position = FromBt(t.getOrigin());
  *rotation = FromBt(t.getRotation());
  return true;
}

void VehicleSim::Friction(RaycastCar& car, float dt) {
  btRigidBody& b = *car.getRigidBody();
  const btTransform& chassis = car.getChassisWorldTransform();
  const btMatrix3x3& basis = chassis.getBasis();
  const btVector3 right = basis.getColumn(0), up = basis.getColumn(1), nose = basis.getColumn(2);
  const btVector3 com = b.getCenterOfMassPosition();

  struct Work {
    bool on = false;
    btVector3 r, fwd, side;
    float cap = 0, mLong = 0, mLat = 0, accDrive = 0, accBrake = 0, accLat = 0, scale = 1;
  };
  std::array<Work, 4> work{};
  int grounded = 0;
  for (int i = 0; i < car.getNumWheels() && i < 4; ++i) {
    btWheelInfo& w = car.getWheelInfo(i);
    VehicleWheel& out = results[i];
    const WheelCommand& cmd = commands[i];
    w.m_steering = cmd.steerRadians;
    out.steerAngle = cmd.steerRadians * 57.29578f;
    const float travel = std::max(w.m_maxSuspensionTravelCm * 0.01f, 1e-3f);
    out.suspensionCompression =
        std::clamp((w.m_suspensionRestLength1 - w.m_raycastInfo.m_suspensionLength) / travel * 0.5f + 0.5f, 0.f, 1.f);
    w.m_skidInfo = 1.f;
    if (!w.m_raycastInfo.m_isInContact) {
      out.isGrounded = false;
      out.surface = Surface::Default;
      out.sidewaysSlip = out.forwardSlip = out.load = 0.f;
      out.skid = 1.f;
      continue;
    }
    ++grounded;
    Work& k = work[i];
    k.on = true;
    const btVector3 n = w.m_raycastInfo.m_contactNormalWS;
    const btVector3 p = w.m_raycastInfo.m_contactPointWS;
    const float c = std::cos(cmd.steerRadians), s = std::sin(cmd.steerRadians);
    btVector3 heading = nose * c + right * s;
    heading -= n * heading.dot(n);
    if (heading.length2() < 1e-8f) heading = nose;
    k.fwd = heading.normalized();
    k.side = n.cross(k.fwd).normalized();
    const btVector3 r = p - com;
    k.r = r - up * (r.dot(up) * (1.f - kRollInfluence));
    const float load = std::clamp(w.m_wheelsSuspensionForce, 0.f, w.m_maxSuspensionForce);
    k.cap = std::max(cmd.mu, 0.f) * load * dt;
    // Drive and brake act on the centre line: no yaw from one wheel of an axle.
    btVector3 rLong = k.r - right * k.r.dot(right);
    k.mLong = EffectiveMass(b, rLong, k.fwd);
    k.mLat = EffectiveMass(b, k.r, k.side);

    const btVector3 v = b.getVelocityInLocalPoint(r);
    const float vLong = v.dot(k.fwd), vLat = v.dot(k.side);
    out.isGrounded = true;
    out.load = load;
    out.sidewaysSlip = vLat / std::max(std::sqrt(vLong * vLong + vLat * vLat), kSlipFloor);
    out.contactPoint = FromBt(p);
    out.contactNormal = FromBt(n);
    const auto* rays = static_cast<const WheelRaycaster*>(raycaster_.get());
    const Collider* ground =
        world_ && rays ? world_->ColliderOf(rays->HitFrom(w.m_raycastInfo.m_hardPointWS), -1) : nullptr;
    out.surface = ground ? ground->SurfaceAt(out.contactPoint) : Surface::Default;
  }

  for (int pass = 0; pass < kPasses; ++pass) {
    for (int i = 0; i < 4; ++i) {
      Work& k = work[i];
      if (!k.on) continue;
      const WheelCommand& cmd = commands[i];
      btWheelInfo& w = car.getWheelInfo(i);
      const btVector3 rLong = k.r - right * k.r.dot(right);
      const btVector3 v = b.getVelocityInLocalPoint(w.m_raycastInfo.m_contactPointWS - com);
      const float vLong = v.dot(k.fwd), vLat = v.dot(k.side);

      float drive = k.accDrive, brake = k.accBrake;
      if (cmd.locked) {
        drive = 0.f;
        brake = k.accBrake - vLong * k.mLong;
      } else {
        if (pass == 0) drive = cmd.driveForce * dt;
        const float limit = (cmd.brakeForce + kRollingResistance * w.m_wheelsSuspensionForce) * dt;
        brake = std::clamp(k.accBrake - vLong * k.mLong, -limit, limit);
      }
      float lat = k.accLat - vLat * k.mLat * kLateralRelax;
      float lon = drive + brake;
      const float mag = std::sqrt(lon * lon + lat * lat);
      k.scale = 1.f;
      if (mag > k.cap && assist.tractionControl && !cmd.locked && std::abs(lat) < k.cap && std::abs(lon) > 1e-9f) {
        const float keep = std::sqrt(k.cap * k.cap - lat * lat) / std::abs(lon);
        drive *= keep;
        brake *= keep;
      } else if (mag > k.cap) {
        k.scale = mag > 1e-9f ? k.cap / mag : 0.f;
        drive *= k.scale;
        brake *= k.scale;
        lat *= k.scale;
      }
      const float dLong = (drive + brake) - (k.accDrive + k.accBrake);
      const float dLat = lat - k.accLat;
      b.applyImpulse(k.fwd * dLong, rLong);
      b.applyImpulse(k.side * dLat, k.r);
      k.accDrive = drive;
      k.accBrake = brake;
      k.accLat = lat;
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (!work[i].on) continue;
    car.getWheelInfo(i).m_skidInfo = work[i].scale;
    results[i].skid = work[i].scale;
    results[i].forwardSlip = 1.f - work[i].scale;
  }

  // Air resistance, and downforce while on the ground.
  btVector3 vel = b.getLinearVelocity();
  const float speed = vel.length();
  if (speed > 0.1f) {
    b.applyCentralImpulse(-vel * (0.5f * kAirDensity * kDragArea * speed * dt));
    if (grounded >= 2) b.applyCentralImpulse(-up * (kDownforce * speed * speed * dt));
  }

  btVector3 w = b.getAngularVelocity();
  if (grounded == 0) {
    // In the air: level the car slowly and calm its tumbling so it lands on its wheels.
    const btVector3 worldUp(0, 1, 0);
    btVector3 axis = up.cross(worldUp);
    const float yawRate = w.dot(worldUp);
    btVector3 tumble = w - worldUp * yawRate;
    tumble *= std::max(0.f, 1.f - 2.5f * dt);
    tumble += axis * (3.f * dt);
    b.setAngularVelocity(tumble + worldUp * yawRate);
  } else if (speed > 4.f) {
    // Yaw control: in normal mode the car stops a spin before it starts; in
    // drift mode it holds the slide near the drift angle and keeps moving.
    // In normal mode the slide angle is the rear axle's: a tight turn on grip
    // swings the middle of the car at an angle to its nose without any slide.
    const btVector3 rearAxle = chassis * btVector3(0.f, 0.f, -0.5f * design_.wheelBase) - com;
    const btVector3 slideVel = assist.drift ? vel : b.getVelocityInLocalPoint(rearAxle);
    btVector3 flatV = slideVel - up * slideVel.dot(up);
    btVector3 flatNose = nose - up * nose.dot(up);
    if (flatV.length2() > 1e-4f && flatNose.length2() > 1e-4f) {
      flatV.normalize();
      flatNose.normalize();
      const float beta = std::atan2(flatNose.cross(flatV).dot(up), flatNose.dot(flatV));  // slide angle
      const float yaw = w.dot(up);
      const float limit = assist.drift ? assist.maxDriftAngle : 0.14f;
      // Past the limit: damp a yaw that deepens the slide, and turn the nose
      // back toward the motion.
      if (std::abs(beta) > limit) {
        const float over = std::min((std::abs(beta) - limit) / 0.3f, 1.f);
        float newYaw = yaw;
        if (beta * yaw < 0.f) newYaw *= std::max(0.f, 1.f - (assist.drift ? 6.f : 10.f) * over * dt);
        newYaw += (beta > 0.f ? 1.f : -1.f) * (assist.drift ? 3.f : 4.f) * over * dt;
        b.setAngularVelocity(w + up * (newYaw - yaw));
      }
      if (assist.drift && std::abs(beta) > 0.15f && assist.gas > 0.f) {
        // Keep the drift going: push along the velocity a little.
        b.applyCentralImpulse(flatV * (b.getMass() * 2.5f * assist.gas * dt));
      }
    }
  }
}

}  // namespace fr::detail
