// How a mission ended: decided by the rule at its end volume (DecideOutcome),
// then recorded (reward, "MissionNum"), shown and reported to the results.
#pragma once

#include "kernel/mission_table.h"

namespace fr {

struct MissionOutcome {
  const MissionInfo* mission = nullptr;
  bool completed = false;
  int drifted = 0;      // metres drifted in a drift mission
  float seconds = 0.f;  // time on the clock of a time attack, in game seconds
};

}  // namespace fr
