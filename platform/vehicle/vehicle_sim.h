// The Bullet side of a vehicle: a btRaycastVehicle riding on the chassis
// body, with our own tyre model. Private to platform/. Main thread only.
//
// Tyre model, per wheel and physics sub-step: the suspension load N gives a
// friction circle of radius mu * N * dt (an impulse). Inside it the wheel
// wants to (a) stop the contact patch's sideways motion, (b) push the drive
// force, (c) brake (up to the brake force), or with the wheel locked or the
// car parked, stop the patch rolling. The wheels are solved one after another
// in two passes, each seeing the velocity the others left, so four wheels
// never overshoot (no jitter when standing). When the demand leaves the
// circle it is scaled onto it: the wheel slides, and skid = the scale (< 1).
// Drive and brake impulses go in at the car's centre line, so a wheel of an
// axle leaving the ground never yaws the car; side impulses go in raised
// toward the centre of mass (roll influence), so hard turns do not roll it.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <array>
#include <memory>

#include "platform/physics/world.h"
#include "platform/vehicle.h"

namespace fr::detail {

struct WheelCommand {
  float driveForce = 0.f;    // newtons along the wheel's heading (negative: reverse)
  float brakeForce = 0.f;    // newtons at most, against the rolling
  bool locked = false;       // stop the rolling with all the grip there is
  float mu = 1.f;            // friction coefficient
  float steerRadians = 0.f;  // positive to the right
};

struct AssistSettings {
  bool drift = false;          // drift mode: hold the drift angle, keep the car going
  float maxDriftAngle = 0.6f;  // radians before the yaw is damped
  float gas = 0.f;
  // Traction and stability control: a wheel asked for more than its grip
  // gives up drive and brake before it gives up its sideways hold, so the
  // car keeps its line (and its speed) instead of sliding.
  bool tractionControl = false;
};

class RaycastCar;

class VehicleSim final : public BodyAttachment {
 public:
  VehicleSim(const VehicleTemplate& design, Rigidbody& rb);
  ~VehicleSim() override;

  // Joins the chassis body's world once the body is in one; true when attached.
  bool EnsureRegistered();
  void Unregister();
  bool attached() const { return car_ != nullptr; }

  void Attach(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
  void Detach(btDiscreteDynamicsWorld& world) override;
  void Forget() override { world_ = nullptr; }

  std::array<WheelCommand, 4> commands{};
  AssistSettings assist;
  std::array<VehicleWheel, 4> results{};  // after the last sub-step

  // World pose of wheel I (steering and spin included); false when not attached.
  bool WheelPose(int i, Vec3* position, Quat* rotation) const;

  const VehicleTemplate& design() const { return design_; }
  // Layout in the body's own (centre-of-mass) frame.
  btVector3 Connection(int i) const;

 private:
  friend class RaycastCar;
  void Friction(RaycastCar& car, float dt);

  VehicleTemplate design_;
  Rigidbody* rb_;
  PhysicsWorld* world_ = nullptr;
  btDiscreteDynamicsWorld* dynamics_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<RaycastCar> car_;
};

}  // namespace fr::detail
