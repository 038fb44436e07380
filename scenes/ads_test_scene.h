// "Test": the ad walk-through's debug panel (TestCalling). A button for every
// placement, rewarded video, direct show and banner operation of the ad
// facade, loads of the test scenes, the cash, and the ad subsystem's debug
// lines while they are switched on. Reached with --scene Test.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class TestCalling;

// What the panel's builder made, left on the scene (FindSceneHandles). Each
// column's buttons are in the panel's top-to-bottom order.
struct AdsTestObjects {
  Ref<TestCalling> panel;
  std::vector<Ref<Button>> placements, rewards, direct, banners;
  std::vector<Ref<Button>> sceneLoads;  // the test scenes: Test, GameOver, Main Menu, Pause
  Ref<Button> clearLog;
  Ref<Toggle> debugLines;
  Ref<Text> debugText, cash;
};

AdsTestObjects BuildAdsTestScene();
void RegisterAdsTestScene();

}  // namespace fr
