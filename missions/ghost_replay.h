// REPLAY on the mission-complete and failed panels: the run just driven
// played back from a few cameras: behind the car, then trackside spots
// ahead on its line that the car drives past (the view cuts to the next one
// as it goes by), and a slow circle round the car where the run ended. The
// panel makes way while it plays; SKIP (or Escape) ends it at once, and the
// panel and the gameplay camera come back as they were. The replay runs in
// real time, so it plays the same paused or not. Main thread only.
#pragma once

#include <optional>

#include "missions/ghost_run.h"
#include "platform/engine.h"

namespace fr {

class GhostReplay : public Component, public FoundOnFirstUse<GhostReplay>, public SceneFieldOwner {
 public:
  static constexpr float kOrbitSeconds = 4.f;

  // Scene-supplied.
  SceneRef<GameObject> camera{this, "camera"};    // the gameplay camera (its chase is paused meanwhile)
  SceneRef<GameObject> overlay{this, "overlay"};  // "REPLAY" and SKIP, shown while it plays

  // Plays the last run of the ghost recorder, hiding PANEL (the one pressed
  // on) until the end. Nothing happens without a recorded run.
  void Play(GameObject* panel);
  void Skip();
  bool playing() const { return playing_; }
  // Which camera shows the car now: 0 chase, 1 trackside, 2 the final circle.
  int shot() const { return shot_; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void End();
  void NextTrackside(float t);

  bool playing_ = false;
  GhostRun run_;
  double started_ = 0.0;
  int shot_ = 0;
  float shotUntil_ = 0.f;
  Vec3 spot_{0.f};
  Ref<GameObject> car_, panel_;
  std::vector<Ref<Component>> hidden_;  // the player car's renderers, switched off meanwhile
};

}  // namespace fr
