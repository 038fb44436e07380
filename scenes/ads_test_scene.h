// "Test": the ad walk-through's debug panel (TestCalling). A button for every
// placement, rewarded video, direct show and banner operation of the ad
// facade, loads of the test scenes, the cash, and the ad subsystem's debug
// lines while they are switched on. Reached with --scene Test.
#pragma once

namespace fr {

void RegisterAdsTestScene();

}  // namespace fr
