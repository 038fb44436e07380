/*
 * Answers the missions' questions about a vehicle by asking the controller and rigid body on the
 * same object. Both are looked up on every call and nothing is cached. When one is missing,
 * readings come back as 0 and commands do nothing, so callers need no checks of their own.
 */
#include "missions/package_vehicle_link.h"

#include <glm/geometric.hpp>

#include "platform/physics.h"
#include "platform/vehicle.h"

namespace fr {

namespace {
VehicleController* Controller(const Component& c) { return c.GetComponent<VehicleController>(); }
}  // namespace

float PackageVehicleLink::SpeedKmh() const {
  VehicleController* v = Controller(*this);
  return v ? v->speed() : 0.f;
}

float PackageVehicleLink::RearRightSlip() const {
  VehicleController* v = Controller(*this);
  if (!v) return 0.f;
  WheelHit hit;
  // A wheel off the ground has no contact to read, so a car in the air reports no slip.
  return v->GetGroundHit(WheelPosition::RearRight, &hit) ? hit.sidewaysSlip : 0.f;
}

void PackageVehicleLink::SetDriftEffects(bool drifting, float angle) {
  if (VehicleController* v = Controller(*this)) {
    v->driftingNow = drifting;
    v->driftAngle = angle;
  }
}

void PackageVehicleLink::HoldInPlace() {
  // Y stays free, so a held car can still settle on the ground while it cannot slide or turn.
  if (Rigidbody* rb = GetComponent<Rigidbody>())
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
}

void PackageVehicleLink::ReleaseHold() {
  // Clears every constraint on the body, not just those HoldInPlace set.
  if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetConstraints(RigidbodyConstraints::None);
}

float PackageVehicleLink::BodySpeed() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  // Length of the full velocity, so falling or climbing counts as speed too.
  return rb ? glm::length(rb->velocity()) : 0.f;
}

void PackageVehicleLink::PushForward(float acceleration) {
  if (Rigidbody* rb = GetComponent<Rigidbody>())
    rb->AddForce(transform().forward() * acceleration, ForceMode::Acceleration);
}

float PackageVehicleLink::ImpactSpeed() const {
  VehicleController* v = Controller(*this);
  return v ? v->lastImpact() : 0.f;
}

}  // namespace fr
