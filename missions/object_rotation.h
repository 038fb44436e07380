// Spins its object about its own enabled axes, X then Y then Z, at SPEED
// degrees per second of game time. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class ObjectRotation : public Component {
 public:
  float speed = 0.f;
  bool x = false;
  bool y = false;
  bool z = false;

  void Update() override;
};

}  // namespace fr
