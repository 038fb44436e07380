// The ad test panel's component: a button per placement of the ad facade
// and one for the free-cash video, the ad subsystem's debug lines in
// DebugText (AdsLoader::Log writes them there while its DebugPackage is on),
// and loads of the test scenes. A debug screen, reached with --scene Test.
// Main thread only.
#pragma once

#include <string_view>

#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class TestCalling : public Component, public SceneFieldOwner {
 public:
  static constexpr const char* kTestScene = scene_names::kAdsTest;
  static constexpr const char* kGameOverScene = scene_names::kAdsTestGameOver;
  static constexpr const char* kMainMenuScene = scene_names::kMainMenu;
  static constexpr const char* kPauseScene = scene_names::kWalkthroughPause;
  static constexpr size_t kMaxTextBytes = 8000;  // older lines scroll away

  // Scene-supplied.
  SceneRef<Text> DebugText{this, "DebugText"};

  // A line break and LINE added to DebugText.
  void Append(std::string_view line);
  void ClearLog();

  // The facade's placements (nothing without a facade).
  void MainMenu_Ads();
  void PauseMenuAds();
  void Pause_RestartAds();
  void Pause_HomeAds();
  void GameOver_HomeAds();
  void GameOver_NextAds();
  void GameOver_RestartAds();
  void FreeCash();

  // Load the test scenes at the end of this frame.
  void LoadTestScene();
  void LoadGameOver();
  void LoadMainMenu();
  void LoadPause();
};

}  // namespace fr
