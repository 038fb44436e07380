// The ad test panel: buttons that run each placement on demand and load the
// test scenes straight away ("Test", "GameOver", "MainMenu", "Pause").
// A debug screen, reached with --scene Test. Main thread only.
#pragma once

#include <string>

#include "platform/engine.h"

namespace fr {

class TestCalling : public Component {
 public:
  static constexpr const char* kTestScene = "Test";
  static constexpr const char* kGameOverScene = "GameOver";

  // Runs PLACEMENT ("main menu", "pause home", ...).
  void ShowPlacement(std::string placement);
  void FreeCash();
  // Loads SCENE now (at the end of this frame).
  void LoadScene(std::string scene);
};

}  // namespace fr
