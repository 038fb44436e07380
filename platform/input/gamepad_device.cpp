/*
 * Feeds the first game controller and the device's accelerometer into the current engine's
 * InputState through SDL. HandleEvent deals with pads coming and going, buttons and motion
 * readings, while BeginFrame reads the sticks and triggers directly and plays a requested rumble.
 * Events come from this device's own polling when events_ is OwnPump, and otherwise from whoever
 * calls HandleEvent. One pad is open at a time, and when it goes its keys are released and another
 * is looked for. A built-in accelerometer takes precedence over the pad's motion sensor.
 */
#include "platform/input/gamepad_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace fr {

namespace {

// Open and the destructor must name the same set, because SDL counts the uses of each subsystem.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.05f;

float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL's axis values run from -32768 to 32767, so full left divides to slightly below -1 and the
  // clamp brings it back.
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.f, -1.f, 1.f);
}

// 0 inside the zone, then rising from 0 so that full deflection stays 1.
float DeadZone(float v, float zone) {
  if (std::abs(v) < zone) return 0.f;
  // Subtracting the zone avoids a jump at its edge. With a zone of 0.15, an input of 0.575 gives
  // 0.425 / 0.85 = 0.5, and -1 stays -1.
  return std::copysign((std::abs(v) - zone) / (1.f - zone), v);
}

// The keys a controller button stands for: start and B are the back key
// (pause in play), A confirms as Enter does (it is the handbrake too), back
// (select) opens the map as M does, Y changes the camera's view as V does,
// the left shoulder looks back as B does, the d-pad the arrows.
std::optional<KeyCode> KeyForButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::M;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::V;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::B;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

// Dividing by the vector's length gives the sine of an angle whatever unit the sensor reports in.
float Share(float component, const float a[3]) {
  const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  // A reading near zero, as in free fall, has no usable direction and counts as level. Written as
  // a negated comparison, the test catches NaN too.
  if (!(len > 1e-3f) || !std::isfinite(len)) return 0.f;
  return std::clamp(component / len, -1.f, 1.f);
}

int DisplayOrientation() {
  // Without SDL's video subsystem there is no display to ask, so landscape is assumed.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return SDL_ORIENTATION_LANDSCAPE;
  return static_cast<int>(SDL_GetDisplayOrientation(0));
}

InputState* State() {
  Engine* e = Engine::Current();
  return e ? &e->input() : nullptr;
}

}  // namespace

// Rolling right by angle r turns the reading (which points up) towards the
// left: its share along the right-hand axis is -sin r.
float TiltFromControllerAccelerometer(const float accel[3]) { return -Share(accel[0], accel); }

// The sensor's axes stay fixed to the device while the picture turns, so ORIENTATION picks the
// axis and sign that lie along the screen's right-hand side. In landscape a reading of (8.5, 4.9,
// 0) has length 9.81 and gives about 0.5, a roll of 30 degrees to the right.
float TiltFromDeviceAccelerometer(const float accel[3], int orientation) {
  switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return -Share(accel[1], accel);
    case SDL_ORIENTATION_PORTRAIT: return -Share(accel[0], accel);
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Share(accel[0], accel);
    default: return Share(accel[1], accel);  // landscape, the game's way round
  }
}

// Fails only when SDL's subsystems do not start, with the reason in WHYNOT if given. Finding no
// pad or accelerometer is no failure, as a pad can be plugged in later.
std::unique_ptr<GamepadDevice> GamepadDevice::Open(Events events, std::string* whyNot) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    if (whyNot) *whyNot = std::string("SDL's game controller support could not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GamepadDevice> d(new GamepadDevice());
  d->events_ = events;
  // Keeps the first accelerometer that opens; one that does not leaves sensor_ null, and the
  // search goes on.
  for (int i = 0; i < SDL_NumSensors() && !d->sensor_; ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    d->sensor_ = SDL_SensorOpen(i);
    if (d->sensor_) {
      d->sensorId_ = SDL_SensorGetInstanceID(d->sensor_);
      const char* name = SDL_SensorGetName(d->sensor_);
      Log::Info(std::string("Tilt steering uses the accelerometer ") + (name ? name : "(unnamed)"));
    }
  }
  d->OpenFirstPad();
  return d;
}

GamepadDevice::~GamepadDevice() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;  // SDL already shut down
  // Both handles belong to the subsystems and have to be closed before those quit.
  if (pad_) SDL_GameControllerClose(pad_);
  if (sensor_) SDL_SensorClose(sensor_);
  SDL_QuitSubSystem(kSubsystems);
  // The last SDL user shuts SDL down.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

GamepadDevice* GamepadDevice::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<GamepadDevice>() : nullptr;
}

void GamepadDevice::OpenFirstPad() {
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) OpenPad(i);
}

void GamepadDevice::OpenPad(int deviceIndex) {
  // SDL also announces pads that were present at the start, so the one OpenFirstPad took can turn
  // up here again.
  if (pad_) return;
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) {
    Log::Warning(std::string("A gamepad was found but could not be opened: ") + SDL_GetError());
    return;
  }
  // An "added" event carries a device index, but later events carry the instance id, so that is
  // what HandleEvent compares.
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  padTilt_ = SDL_GameControllerHasSensor(pad_, SDL_SENSOR_ACCEL) &&
             SDL_GameControllerSetSensorEnabled(pad_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
  const char* name = SDL_GameControllerName(pad_);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed") +
            (padTilt_ ? " (its motion sensor can steer by tilt)" : ""));
}

void GamepadDevice::ClosePad() {
  if (!pad_) return;
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
  rumbleRefusalTold_ = false;
  if (InputState* in = State()) {
    in->SetGamepad({});
    // No button-up events follow an unplugged pad, so a key it held would otherwise stay down.
    for (KeyCode k : heldKeys_) in->SetKey(k, false);
    // The tilt is cleared only if this pad supplied it; with a built-in accelerometer the value is
    // not the pad's.
    if (padTilt_ && !sensor_) in->ClearTilt();
  }
  heldKeys_.clear();
  padTilt_ = false;
  Log::Info("Gamepad disconnected; the keyboard and the on-screen controls still drive");
}

void GamepadDevice::PadButton(int button, bool down) {
  const std::optional<KeyCode> key = KeyForButton(button);
  InputState* in = State();
  if (!key || !in) return;
  // heldKeys_ lists each key this pad holds once, so that ClosePad can release them.
  const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), *key);
  if (down && held == heldKeys_.end()) heldKeys_.push_back(*key);
  if (!down && held != heldKeys_.end()) heldKeys_.erase(held);
  in->SetKey(*key, down);
}

void GamepadDevice::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padId_) {
        ClosePad();
        OpenFirstPad();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pad_ && e.cbutton.which == padId_) PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      // The phone's own accelerometer, when there is one, says how the screen is held.
      if (pad_ && e.csensor.which == padId_ && e.csensor.sensor == SDL_SENSOR_ACCEL && !sensor_) {
        // Marks the tilt as coming from the pad, which makes ClosePad clear it.
        padTilt_ = true;
        if (InputState* in = State()) in->SetTilt(TiltFromControllerAccelerometer(e.csensor.data));
      }
      break;
    case SDL_SENSORUPDATE:
      if (sensor_ && e.sensor.which == sensorId_)
        if (InputState* in = State()) in->SetTilt(TiltFromDeviceAccelerometer(e.sensor.data, DisplayOrientation()));
      break;
    default: break;
  }
}

void GamepadDevice::BeginFrame() {
  if (events_ == Events::OwnPump) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  InputState* in = State();
  if (!in) return;
  // Taken even with no pad open, so an old request does not shake a pad connected later.
  const std::optional<InputState::RumbleRequest> rumble = in->TakeRumble();
  if (!pad_) return;
  if (rumble) {
    // Strength 0.5 gives 32767 for the heavy motor and 16383 for the light one.
    const auto motor = static_cast<Uint16>(std::clamp(rumble->strength, 0.f, 1.f) * 65535.f);
    // The heavy motor takes the whole strength, the light one a share of it.
    const auto ms = static_cast<Uint32>(rumble->seconds * 1000.f);
    if (SDL_GameControllerRumble(pad_, motor, static_cast<Uint16>(motor / 2), ms) != 0 && !rumbleRefusalTold_) {
      // Logged once per connected pad; ClosePad resets the flag for the next one.
      rumbleRefusalTold_ = true;
      Log::Info(std::string("This gamepad cannot rumble (") + SDL_GetError() + "); the game plays on without it");
    }
  }
  GamepadState s;
  s.connected = true;
  s.steer = DeadZone(AxisValue(pad_, SDL_CONTROLLER_AXIS_LEFTX), kStickDeadZone);
  s.gas = std::clamp(DeadZone(AxisValue(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), kTriggerDeadZone), 0.f, 1.f);
  s.brake = std::clamp(DeadZone(AxisValue(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT), kTriggerDeadZone), 0.f, 1.f);
  s.handbrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) ||
                SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  in->SetGamepad(s);
}

}  // namespace fr
