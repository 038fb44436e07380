// An object that hides itself DISABLETIME seconds of real time after it is
// switched on, setting the time scale back to 1 as it does (a flash that ends
// during a pause or the photo resumes the game); or, with _destroy, is removed
// for good that many seconds later by the engine's delayed removal.
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class DisableObject : public Component {
 public:
  float DisableTime = 3.f;
  bool _destroy = false;

  void OnEnable() override;

 private:
  Routine HideLater();
};

}  // namespace fr
