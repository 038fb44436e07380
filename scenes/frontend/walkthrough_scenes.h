// The ad walk-through scenes ("Splash", "Main Menu", "Pause", "Game Over",
// and "GameOver", a second name of the game-over screen the ad test panel
// loads). Reached with --scene Splash; the ad test panel ("Test") is
// scenes/ads_test_scene.h.
#pragma once

namespace fr {

void RegisterWalkthroughScenes();

}  // namespace fr
