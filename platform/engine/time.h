// Game time as components see it. During FixedUpdate and the trigger
// callbacks, deltaTime() is the fixed step. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>

namespace fr {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Frames longer than this (a debugger stop, a slow load) count as this long.
  static constexpr float kMaximumDeltaTime = 0.25f;

  static float deltaTime();          // scaled
  static float unscaledDeltaTime();  // real
  static float fixedDeltaTime() { return kFixedStep; }
  static float time();          // scaled seconds since start, at this frame
  static float fixedTime();     // scaled seconds of the physics steps run so far
  static float unscaledTime();  // real seconds since start, at this frame
  static double realtimeSinceStartup();
  static uint64_t frameCount();
  static float timeScale();
  // Negative scales are refused with a log line; 0 pauses game time and physics.
  static void SetTimeScale(float scale);
  static bool inFixedTimeStep();
  // The wall clock, for dates the player sees and times the phone's services
  // keep: the system clock in a window; on the manual clock the wall time at
  // start plus the run's real time, so a headless run sees the day go by as
  // fast as it runs (and tests set the start, EngineConfig::wallClockStart).
  static std::chrono::system_clock::time_point wallClock();
};

// Where the engine reads the time from. The window uses the real clock; headless
// runs and tests use a manual clock that only moves when told to.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds, monotonic
};

class RealClock final : public Clock {
 public:
  double Now() override;
};

class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace fr
