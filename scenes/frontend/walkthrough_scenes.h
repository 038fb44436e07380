// The ad walk-through scenes ("Splash", "Main Menu", "Pause", "Game Over")
// and the ad test panel ("Test", with "GameOver" as a second name of the
// game-over screen). Reached with --scene Splash or --scene Test.
#pragma once

namespace fr {

void RegisterWalkthroughScenes();

}  // namespace fr
