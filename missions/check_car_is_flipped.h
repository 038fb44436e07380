// A flag that is true on every physics step while some collider stays in this
// object's trigger volume and false once one leaves it. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class CheckCarIsFlipped : public Component, public FoundOnFirstUse<CheckCarIsFlipped> {
 public:
  bool CarIsFlipped = false;

  void OnTriggerStay(Collider&) override { CarIsFlipped = true; }
  void OnTriggerExit(Collider&) override { CarIsFlipped = false; }
};

}  // namespace fr
