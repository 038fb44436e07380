// The bar-only overlays that cover a change inside the gameplay scene: they
// load nothing. Shown, an overlay sets the time scale to 1 (so it runs even
// over a paused game) and silences the listener, then fills its bar by the
// frame time x 0.3 each frame (about 3.3 s). When the bar is full it asks the
// in-play selection for its change once and hides itself a while later; as it
// hides, the bar goes back to 0 and the listener to full volume.
//
//   LoadingScreen             parks the car (deselect), hides 2 s after full;
//   LoadingScreenToGameplay   drives it (select), hides 1 s after full.
//
// Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class LoadingOverlay : public Component, public SceneFieldOwner {
 public:
  static constexpr float kFillPerSecond = 0.3f;

  // Scene-supplied: the bar, an image whose fillAmount runs 0..1.
  SceneRef<Image> LoadingBar{this, "LoadingBar"};

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 protected:
  // What the full bar asks of the in-play selection.
  virtual void OnBarFull() = 0;
  // Game seconds from the full bar to hiding.
  virtual float HideDelay() const = 0;

 private:
  Routine HideLater();
  bool requested_ = false;
};

class LoadingScreen final : public LoadingOverlay {
 protected:
  void OnBarFull() override;
  float HideDelay() const override { return 2.f; }
};

class LoadingScreenToGameplay final : public LoadingOverlay {
 protected:
  void OnBarFull() override;
  float HideDelay() const override { return 1.f; }
};

}  // namespace fr
