// The ad walk-through scenes ("Splash", "Main Menu", "Pause", "Game Over",
// and "GameOver", a second name of the game-over screen the ad test panel
// loads). Reached with --scene Splash; the ad test panel ("Test") is
// scenes/ads_test_scene.h.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

// What a walk-through screen's builder made, left on the scene (FindSceneHandles).
struct WalkthroughObjects {
  Ref<Component> script;  // the screen's walk-through component (Splash, MainMenuScripts ...)
  Ref<GameObject> screen;
  std::vector<Ref<Button>> buttons;  // in the screen's order
};

void RegisterWalkthroughScenes();

}  // namespace fr
