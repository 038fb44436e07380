// Keeps its object facing the chosen vehicle (roster index "Vehicle"), from
// two seconds of game time after the scene starts. The target is chosen once.
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class LookAtPlayer : public Component {
 public:
  Ref<GameObject> targetPlayer;
  bool shuru = false;  // facing has begun

  void Start() override;
  void Update() override;
  void look();
};

}  // namespace fr
