// Turns the parked car's view by hand: the drags of the surface it listens
// to walk the view round the car, so the customise view can be seen from
// every side. It turns the showroom camera while that one shows the car (the
// first parking), else the chase camera, which shows the car parked after a
// drive (and swings back behind it a little after the drag). Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/vehicle.h"

namespace fr {

class ShowroomTurn : public Component {
 public:
  Ref<ShowroomCamera> showroomCamera;  // empty: the first one in the scene
  Ref<PlayerCamera> chaseCamera;       // empty: the first one in the scene
  float degreesPerPixel = 0.4f;
  // A drag event: the pointer moved by DELTA window pixels.
  void OnDrag(Vec2 delta);
};

}  // namespace fr
