// "Test": the ad walk-through's debug panel. A button for every placement,
// rewarded video, direct show and banner operation of the ad facade, the cash,
// and the ad subsystem's debug lines (TestCalling) while they are switched on.
#pragma once

namespace fr {

inline constexpr const char* kAdsTestScene = "Test";

void RegisterAdsTestScene();

}  // namespace fr
