// The first game controller, through SDL's game controller API. Only windowed
// runs look for one; headless runs (tests, scripts) never touch SDL here.
// Private to platform/. Main thread only.
#pragma once

namespace fr::detail {

struct GamepadInputs {
  bool connected = false;
  float steer = 0.f;  // left stick, -1 .. 1
  float gas = 0.f;    // right trigger
  float brake = 0.f;  // left trigger
  bool handbrake = false;  // A or the right shoulder
};

GamepadInputs ReadGamepad();

}  // namespace fr::detail
