// The results (GameResults) posted again each time the player signs in.
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

// On the ad facade's object: posts everything each time the player signs in,
// so results reached while signed out count once the services are back.
class ResultsReporter : public Component {
 public:
  void Update() override;

 private:
  bool wasSignedIn_ = false;
};

}  // namespace fr
