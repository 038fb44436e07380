/*
 * Turns the sideways part of a drag into degrees of yaw for whichever camera shows the car.
 */
#include "garage/showroom_turn.h"

#include <cmath>

namespace fr {

void ShowroomTurn::OnDrag(Vec2 delta) {
  const float degrees = delta.x * degreesPerPixel;
  if (!showroomCamera.Get()) showroomCamera = Ref<ShowroomCamera>(FindObjectOfType<ShowroomCamera>());
  if (ShowroomCamera* cam = showroomCamera.Get(); cam && cam->isActiveAndEnabled()) {
    // Adding 360 first keeps a small leftward turn positive: 10 minus 20 degrees becomes 350.
    cam->yaw = std::fmod(cam->yaw + degrees + 360.f, 360.f);
    return;
  }
  if (!chaseCamera.Get()) chaseCamera = Ref<PlayerCamera>(FindObjectOfType<PlayerCamera>());
  if (PlayerCamera* cam = chaseCamera.Get()) cam->AddOrbit(degrees, 0.f);
}

}  // namespace fr
