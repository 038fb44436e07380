/*
 * Times how long the car lies tipped and nearly still, restarting from zero whenever either
 * condition fails, and hands it to CarControllerExtension to be righted.
 */
#include "missions/check_car_is_flipped.h"

#include <cmath>

#include "missions/car_controller_extension.h"
#include "missions/vehicle_link.h"

namespace fr {

void CheckCarIsFlipped::FixedUpdate() {
  const VehicleLink* link = GetComponent<VehicleLink>();
  if (!link) return;
  const bool tipped = transform().up().y < std::cos(glm::radians(kTippedDegrees)) && link->SpeedKmh() < kStillKmh;
  if (!tipped) {
    // Only the end of a tipped spell clears the flag, so a value set by the trigger callbacks
    // survives ordinary steps.
    if (tippedFor_ > 0.f) CarIsFlipped = false;
    tippedFor_ = 0.f;
    return;
  }
  CarIsFlipped = true;
  tippedFor_ += Time::fixedDeltaTime();
  if (tippedFor_ < kRightAfterSeconds) return;
  tippedFor_ = 0.f;
  CarIsFlipped = false;
  if (CarControllerExtension* ext = GetComponent<CarControllerExtension>()) {
    Log::Info("The car lay on its roof or side; it is put back on its wheels");
    ext->ResetCarNow();
  }
}

}  // namespace fr
