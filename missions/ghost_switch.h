// The pause menu's GHOST CAR switch: whether the best run's ghost and the
// splits are shown (the ghosts' preference key; recording goes on either
// way). The toggle shows the stored choice whenever the menu opens.
// Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class GhostSwitch : public Component, public SceneFieldOwner {
 public:
  SceneRef<Toggle> toggle{this, "toggle"};  // scene-supplied

  void OnEnable() override;
  // The toggle's action.
  void Set(bool on);
};

}  // namespace fr
