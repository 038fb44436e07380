// The ad walk-through: a few plain scenes that meet the ad placements in the
// order a simple game would ("Splash", then "Main Menu", "Pause" and
// "Game Over"). Each action runs its placement first, then loads the next
// scene in the background (activation allowed, no loading screen).
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

struct WalkthroughScenes {
  static constexpr const char* kSplash = scene_names::kWalkthroughSplash;
  static constexpr const char* kMainMenu = scene_names::kWalkthroughMainMenu;
  static constexpr const char* kPause = scene_names::kWalkthroughPause;
  static constexpr const char* kGameOver = scene_names::kWalkthroughGameOver;
};

class AdsLoader;

// Runs PLACEMENT on the ad facade (when there is one and it is not empty),
// then loads SCENE (when given) in the background.
void PlacementThenLoad(void (AdsLoader::*placement)(), const char* scene);

// The walk-through's start: 3 s of game time, then "Main Menu".
class Splash : public Component {
 public:
  static constexpr float kSeconds = 3.f;
  void Start() override;

 private:
  Routine Wait();
};

class MainMenuScripts : public Component {
 public:
  void MainMenuPlay();  // main-menu placement, then "Pause"
};

class PauseMenuScript : public Component {
 public:
  void PauseMenuPlay();          // pause placement; stays
  void PauseMenu_HomePlay();     // pause-home placement, then "Main Menu"
  void PauseMenu_RestartPlay();  // pause-restart placement, then "Pause"
  void Next_Scene();             // pause-restart placement, then "Game Over"
};

class GameOverScript : public Component {
 public:
  void GOHome();          // game-over home placement, then "Main Menu"
  void GO_NextPlay();     // game-over next placement, then "Main Menu"
  void GO_RestartPlay();  // game-over restart placement, then "Game Over"
};

}  // namespace fr
