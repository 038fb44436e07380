// The engine's own demo: the "Demo" scene's one component. It shows the
// engine at work headless (a routine in game time, time scale 0 with a
// real-time wait, delayed and repeating calls, a preference write), says what
// it did on standard output and in the log, and quits. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/engine/game_object.h"

namespace fr {

class EngineShowcase : public Component {
 public:
  // How many times the demo has run on this data folder.
  static constexpr const char* kDemoRunsKey = "demoRuns";

  void Start() override;

 private:
  void Delayed();
  void Tick() { ++ticks_; }
  Routine Show();

  int ticks_ = 0;
  std::chrono::steady_clock::time_point startedAt_;
  uint64_t startFrame_ = 0;
};

}  // namespace fr
