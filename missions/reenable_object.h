// An object that comes back TIMEGAP seconds of real time after anything
// switched it off; the wait runs on the mission controller, so it goes on
// while the game is paused and ends with the scene. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class ReenableObject : public Component {
 public:
  int timeGap = 10;
  Ref<GameObject> _thisObject;

  void Start() override { _thisObject = Ref<GameObject>(&gameObject()); }
  void OnDisable() override;
};

}  // namespace fr
