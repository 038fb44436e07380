// Shows the in-play selection's CARS control only while the player drives
// freely: not while parked (the driving controls are off then), not during a
// speed-camera photo (likewise), and not while a mission runs. Main thread
// only; checks every frame.
#pragma once

#include "platform/engine.h"

namespace fr {

class ChangeCarVisibility : public Component {
 public:
  Ref<GameObject> button;  // the CARS control
  void Update() override;
};

}  // namespace fr
