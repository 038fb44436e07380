// A fresh engine on a manual clock, with an in-memory preferences store and a
// quiet log, for tests that need scene objects.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace fr::test {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(EngineConfig::Quiet()) {}

  // Advances the manual clock by DT and runs a frame, N times.
  void Step(int n = 1, double dt = 1.0 / 60.0) { engine_.Step(dt, n); }
  // Runs frames until SECONDS of real (unscaled) time have passed.
  void RunFor(double seconds, double dt = 1.0 / 60.0) {
    const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < until) engine_.Step(dt);
  }

  Engine engine_;
};

}  // namespace fr::test
