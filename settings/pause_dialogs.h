// The pause menu's dialogs (the shop, the free-cash offer, more games and the
// privacy policy) close with the menu: on the menu's root object, switching
// the menu off by any path (RESUME, Escape, SKIP MISSION, CHOOSE CAR) hides
// every one of them, so the next pause opens on the menu itself.
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class PauseDialogs : public Component, public SceneFieldOwner {
 public:
  static constexpr size_t kDialogCount = 4;

  // ---- Scene-supplied ----
  SceneRefs<GameObject, kDialogCount> Dialogs{this, "Dialogs"};

  void OnDisable() override;
};

}  // namespace fr
