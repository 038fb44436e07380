// The game controller and the motion sensors, through SDL: the one place the
// game's gamepad is opened and read.
//
// Every frame (BeginFrame, after the input state has turned over) it writes
// the first controller's sticks, triggers and buttons to the engine's input
// state; start and B press Escape, the d-pad the arrow keys. A controller
// plugged in while none is open is taken; when the open one goes, its state
// is cleared, the keys it held are let go and another one present is taken.
// A phone's accelerometer, else the controller's own, gives the tilt
// (InputState::SetTilt); with neither there is no tilt.
//
// Events come from the window (it hands controller and sensor events to
// HandleEvent) or, without a window, from SDL's queue (Events::OwnPump: the
// tests, with SDL's virtual joystick). Headless runs make none of this.
// Private to platform/. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"

struct _SDL_GameController;
struct _SDL_Sensor;
union SDL_Event;

namespace fr {

class GamepadDevice : public EngineSystem {
 public:
  enum class Events { FromWindow, OwnPump };

  // Starts SDL's game controller and sensor support and takes the first
  // controller and accelerometer present; nullptr with WHYNOT set to one line
  // when SDL cannot.
  static std::unique_ptr<GamepadDevice> Open(Events events, std::string* whyNot);
  ~GamepadDevice() override;
  GamepadDevice(const GamepadDevice&) = delete;
  GamepadDevice& operator=(const GamepadDevice&) = delete;

  static GamepadDevice* Find();

  // Takes controller, joystick and sensor events; ignores the rest.
  void HandleEvent(const SDL_Event& event);
  void BeginFrame() override;

  bool padOpen() const { return pad_ != nullptr; }
  bool hasAccelerometer() const { return sensor_ != nullptr; }

 private:
  GamepadDevice() = default;
  void OpenPad(int deviceIndex);
  void ClosePad();
  void OpenFirstPad();
  void PadButton(int button, bool down);

  Events events_ = Events::FromWindow;
  _SDL_GameController* pad_ = nullptr;
  bool rumbleRefusalTold_ = false;  // said once for the open pad
  int padId_ = -1;        // SDL joystick instance id of PAD_
  bool padTilt_ = false;  // the controller's accelerometer is on or has reported
  _SDL_Sensor* sensor_ = nullptr;
  int sensorId_ = -1;
  std::vector<KeyCode> heldKeys_;  // keys the controller's buttons hold down
};

// The tilt, -1 .. 1 (the sine of the roll; positive when the right side goes
// down), from an accelerometer reading in SDL's axes (the reading points away
// from the ground at rest). A controller: +x to its right. A phone:
// ORIENTATION is SDL's display orientation (SDL_DisplayOrientation), the
// screen's right being the device's -y in landscape, +y in flipped
// landscape and +x in portrait. A reading of no length gives 0.
float TiltFromControllerAccelerometer(const float accel[3]);
float TiltFromDeviceAccelerometer(const float accel[3], int orientation);

}  // namespace fr
