// The garage loader: the main menu's loading panel carries it. Showing the
// panel sets the time scale to 1, silences the listener and loads "Garage"
// in the background, which replaces the menu as soon as it is ready; the
// image bar shows the engine's raw progress meanwhile. The listener stays
// silent in the garage: the gameplay scene's mission controller (or a
// bar-only overlay as it hides) turns it back up. Main thread only.
#pragma once

#include <memory>

#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class LoadingToSelection : public Component, public SceneFieldOwner {
 public:
  static constexpr const char* kGarageScene = scene_names::kGarage;

  // Scene-supplied: the bar, an image whose fillAmount runs 0..1.
  SceneRef<Image> LoadingBar{this, "LoadingBar"};

  std::shared_ptr<AsyncOperation> async;

  void OnEnable() override;

 private:
  Routine LoadLevelWithBar();
};

}  // namespace fr
