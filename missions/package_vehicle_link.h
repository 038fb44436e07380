// The vehicle link over the vehicle package's controller and rigid body on the
// same object. Added to every roster vehicle by AddMissionComponents.
// Main thread only.
#pragma once

#include "missions/vehicle_link.h"

namespace fr {

class PackageVehicleLink final : public VehicleLink {
 public:
  float SpeedKmh() const override;
  float RearRightSlip() const override;
  void SetDriftEffects(bool drifting, float angle) override;
  void HoldInPlace() override;
  void ReleaseHold() override;
  float BodySpeed() const override;
  void PushForward(float acceleration) override;
  float ImpactSpeed() const override;
};

}  // namespace fr
