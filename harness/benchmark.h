// freeroam --benchmark: drives the player car along a fixed route of the
// traffic lanes of the gameplay scene, traffic on and the speed cameras out
// of the way (a photo would freeze time), and prints what it measured as
// "name value unit" lines: game seconds per wall second, frame times (mean,
// p50, p99, frames over 33 ms), peak memory and the time to the first frame.
// Main thread only.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/engine.h"

namespace fr {

// Traffic cars kept when the command line names no number.
inline constexpr int kBenchmarkTrafficCars = 20;

struct BenchmarkOptions {
  double seconds = 60.0;  // game seconds driven (or shown) after the first frame
  bool windowed = false;
  // Empty or the gameplay scene: the route. Another registered scene (the
  // garage, the main menu) is shown as it opens for the same time, nothing
  // pressed, and measured the same way.
  std::string scene;
};

// Loads the gameplay scene (or OPTIONS.scene) into ENGINE (its systems
// installed) and runs the route. Returns 0; 2 with a line on ERR when the
// scene is unknown; 1 with a line when it lacks a player car or traffic
// lanes to drive.
int RunBenchmark(Engine& engine, const BenchmarkOptions& options, std::ostream& out, std::ostream& err);

// Milliseconds since this process started (its static initialisation).
double MillisecondsSinceProcessStart();

}  // namespace fr
