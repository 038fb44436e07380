// freeroam --headless --platform android --demo ads: the rewarded videos as a
// player meets them, each pressed on its own screen and watched to the end,
// each payment printed against the change of the wallet. In the garage: its
// FREE CASH, then the daily prize claimed and doubled; in the gameplay scene:
// one mission driven by the attract mode's autopilot and its doubled reward
// on the mission-complete panel, then the pause menu's 1000.
// Main thread only.
#pragma once

#include <functional>
#include <iosfwd>

namespace fr {

// The --demo value that runs the videos.
inline constexpr const char* kAdsDemo = "ads";

// Runs the videos; FRAME advances the game by one frame. Returns 0 when every
// video came and paid exactly what its button promised, 1 when one did not,
// 2 off the phone platforms or without the scenes it needs.
int RunAdsDemo(const std::function<void()>& frame, std::ostream& out);

}  // namespace fr
