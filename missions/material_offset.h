// Scrolls the main texture of its object's own material along U at
// SCROLLSPEED units per second of game time (it stops while paused).
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class MeshRenderer;

class materialoffset : public Component {
 public:
  float scrollSpeed = 0.5f;
  Ref<MeshRenderer> rend;

  void Start() override;
  void Update() override;
};

}  // namespace fr
