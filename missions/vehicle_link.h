// What the missions read from and do to a vehicle, behind one small interface,
// so the mission flow and the scoring do not depend on how the vehicle is
// simulated. PackageVehicleLink binds it to the vehicle package's controller
// on every roster vehicle; tests put a scripted link in its place.
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class VehicleLink : public Component {
 public:
  // Speed of the body in km/h, never negative.
  virtual float SpeedKmh() const = 0;
  // Sideways slip of the rear right wheel after the last physics step; 0 when
  // the wheel has no ground contact.
  virtual float RearRightSlip() const = 0;
  // The package's own drift effects (smoke, skid marks) read these.
  virtual void SetDriftEffects(bool drifting, float angle) = 0;
  // Countdown hold: horizontal position and every rotation frozen at once;
  // the body may still settle vertically. ReleaseHold clears every constraint.
  virtual void HoldInPlace() = 0;
  virtual void ReleaseHold() = 0;
  // Speed of the body in world units per second.
  virtual float BodySpeed() const = 0;
  // Pushes the body along its own forward axis with ACCELERATION (m/s^2),
  // whatever its mass, over the coming physics step.
  virtual void PushForward(float acceleration) = 0;
  // The horizontal speed (m/s) a hard hit (a wall, a car) took off the body in
  // the last physics step; 0 when nothing was hit that hard.
  virtual float ImpactSpeed() const = 0;
};

// The first vehicle found in the loaded scenes (the player vehicle's link in
// the gameplay scene, where only the chosen vehicle is switched on), or nullptr.
VehicleLink* FirstVehicleInScene();

// The player vehicle's root object: element selectedIndex of the gameplay
// vehicle selection's spawned vehicles; nullptr when there is none.
GameObject* PlayerVehicleObject();
// The spawned roster vehicle at INDEX, or nullptr when out of range or dead.
GameObject* SpawnedVehicleAt(int index);

// The vehicle package's global handling preset: drift, or normal (arcade).
void SetHandlingModeDrift(bool drift);
bool HandlingModeIsDrift();

}  // namespace fr
