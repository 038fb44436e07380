// The one gamepad path: SDL's virtual joystick stands in for a controller, so
// the test needs no device and no display.
#include <SDL2/SDL.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/input/gamepad_device.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

// Each test drives a virtual pad through joystick_ and reads back what the device made of it from
// Input, the car or rumbles_. The engine owns the device; device_ only looks at it.
class GamepadDeviceTest : public test::PhysicsTest {
 protected:
  // A constructor cannot use ASSERT, so the reason for a failed open is kept in openError_ and
  // SetUp reports it before the test body runs.
  GamepadDeviceTest() {
    std::string why;
    auto device = GamepadDevice::Open(GamepadDevice::Events::OwnPump, &why);
    openError_ = why;
    // Taken before the move below, which leaves the local pointer empty.
    device_ = device.get();
    if (device) engine_.AddSystem(std::move(device));
    SceneManager::RegisterScene("PadTest", [](Scene&) {});
    engine_.LoadSceneNow("PadTest");
  }
  // Unplug runs a frame, so it belongs in this body, where the engine of the base class still
  // exists.
  ~GamepadDeviceTest() override { Unplug(); }

  void SetUp() override { ASSERT_NE(device_, nullptr) << openError_; }

  // Plugs a virtual controller in; it is taken at the next frame.
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // SDL takes a plain function pointer for Rumble, so the lambda can capture nothing and finds
    // the fixture through userdata.
    desc.userdata = this;
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<GamepadDeviceTest*>(self)->rumbles_.push_back({low, high});
      return 0;
    };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // A failed ASSERT here leaves only PlugIn, not the test that called it, which is why tests
    // check padOpen or connected after it.
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    // Triggers rest at the bottom of the joystick axis range.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Step();
  }
  // Does nothing without a pad, so the destructor may call it again after a test has already
  // pulled the pad out.
  void Unplug() {
    if (!joystick_) return;
    // Read before the close, since the handle is no use afterwards. The instance ID stays with the
    // pad, while device indices shift as devices come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Detaching wants the current device index, so the pad is looked up by its instance ID.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    Step();
  }
  // SDL applies a virtual axis or button value at its next joystick update, so a frame must run
  // before a test reads the result.
  void SetAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void SetButton(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  // Needs an open pad: joystick_ is null before PlugIn and after Unplug.
  SDL_JoystickID padId() const { return SDL_JoystickInstanceID(joystick_); }

  GamepadDevice* device_ = nullptr;
  std::string openError_;
  SDL_Joystick* joystick_ = nullptr;
  std::vector<std::pair<Uint16, Uint16>> rumbles_;  // what the virtual pad's motors were asked
};

TEST_F(GamepadDeviceTest, ACrashRumblesThePadUnlessThePlayerSwitchedItOff) {
  PlugIn();
  ASSERT_TRUE(device_->padOpen());
  Input::Rumble(0.5f, 0.3f);
  Input::Rumble(0.2f, 0.3f);  // the stronger of one frame's asks wins
  Steps(1);
  ASSERT_EQ(rumbles_.size(), 1u);
  // Strength 0.5 of the 16-bit range is 0.5 * 65535 = 32767. The second motor is asked for half of
  // that, 16383.
  EXPECT_NEAR(rumbles_[0].first, 32767, 2);
  EXPECT_NEAR(rumbles_[0].second, 16383, 2);
  Steps(1);
  EXPECT_EQ(rumbles_.size(), 1u) << "one ask, one rumble";

  // With the preference at 0 the ask is dropped, so the count stays at 1. It goes back to 1 below,
  // as the last asks need rumble on.
  PlayerPrefs::SetInt(Input::kRumbleKey, 0);
  Input::Rumble(1.f, 0.3f);
  Steps(1);
  EXPECT_EQ(rumbles_.size(), 1u);
  PlayerPrefs::SetInt(Input::kRumbleKey, 1);
  Input::Rumble(std::nanf(""), 0.3f);  // nonsense asks nothing
  Input::Rumble(2.f, 100.f);           // held to full strength for 2 s at most
  Steps(1);
  ASSERT_EQ(rumbles_.size(), 2u);
  // Strength 2 is held to 1, which is 65535. A NaN that got through could have spoiled the
  // comparison for the stronger ask in the same frame.
  EXPECT_EQ(rumbles_[1].first, 65535);
}

TEST_F(GamepadDeviceTest, AnalogSticksAndTriggersDriveTheCarThroughOnePath) {
  CreateFlatGround(200.f);
  VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0, 0, 0}, Quat(1, 0, 0, 0));
  car.StartEngine();
  car.SetCanControl(true);
  EXPECT_FALSE(Input::gamepad().connected);
  PlugIn();
  ASSERT_TRUE(device_->padOpen());
  EXPECT_TRUE(Input::gamepad().connected);

  // Half a stick to the right steers a little under half (past the dead
  // zone), not the full lock a key would give; half the right trigger is half gas.
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
  // The trigger rests at -32768, so 0 is the middle of its travel.
  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Steps(3);
  const GamepadState pad = Input::gamepad();
  // 16384 of 32767 is 0.5. Taking off the dead zone of 0.15 and stretching the remaining 0.85 to
  // the full range gives 0.35 / 0.85, about 0.41.
  EXPECT_NEAR(pad.steer, (0.5f - 0.15f) / 0.85f, 0.01f);
  EXPECT_NEAR(pad.gas, 0.47f, 0.03f);
  // Exactly zero because PlugIn put the left trigger at -32768; an axis left at 0 would read as a
  // half-pressed brake.
  EXPECT_FLOAT_EQ(pad.brake, 0.f);
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow)) << "the stick is not also a key";
  // The car must get the pad's analog value itself, not a full -1, 0 or 1 as from a key.
  EXPECT_NEAR(car.inputs().steer, pad.steer, 1e-4f);
  EXPECT_NEAR(car.inputs().gas, pad.gas, 1e-4f);

  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  Steps(1);
  EXPECT_FLOAT_EQ(Input::gamepad().brake, 1.f);
  EXPECT_TRUE(Input::gamepad().handbrake);
  EXPECT_TRUE(car.inputs().handbrake);

  // Pulled out mid-drive: nothing stays held, the keyboard still drives.
  Unplug();
  EXPECT_FALSE(device_->padOpen());
  EXPECT_FALSE(Input::gamepad().connected);
  Steps(1);
  EXPECT_FLOAT_EQ(car.inputs().steer, 0.f);
  EXPECT_FLOAT_EQ(car.inputs().gas, 0.f);
  EXPECT_FALSE(car.inputs().handbrake);
  // A key has no travel, so the gas goes straight to 1.
  engine_.input().SetKey(KeyCode::UpArrow, true);
  Steps(1);
  EXPECT_FLOAT_EQ(car.inputs().gas, 1.f);
  engine_.input().SetKey(KeyCode::UpArrow, false);

  // Plugged in again while driving: taken at once.
  PlugIn();
  EXPECT_TRUE(Input::gamepad().connected);
}

TEST_F(GamepadDeviceTest, StartPausesAsEscapeDoesAndIsLetGoWithThePad) {
  PlugIn();
  SetButton(SDL_CONTROLLER_BUTTON_START, true);
  Step();
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  // The press may already have shown in the first of the two frames above, where nobody counted
  // it, so the check below is for at most one and not exactly one.
  int downs = Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
  Step();
  downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
  EXPECT_LE(downs, 1) << "one press, one frame";
  // Start is still down here; no release event comes from the test, so the device has to let
  // Escape go by itself.
  Unplug();
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "a pad pulled out with start held lets it go";
}

TEST_F(GamepadDeviceTest, ButtonsStandForTheKeysOfTheirJobs) {
  PlugIn();
  const struct {
    SDL_GameControllerButton button;
    KeyCode key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},  // pause
      {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},      // press a prompt (and the handbrake)
      {SDL_CONTROLLER_BUTTON_BACK, KeyCode::M},        // the full map
  };
  // Each button is pressed and released in turn with two frames for the change to arrive, and the
  // key must be up again before the next case starts.
  for (const auto& c : cases) {
    SetButton(c.button, true);
    Step();
    Step();
    EXPECT_TRUE(Input::GetKey(c.key)) << KeyName(c.key);
    SetButton(c.button, false);
    Step();
    Step();
    EXPECT_FALSE(Input::GetKey(c.key)) << KeyName(c.key);
  }
}

TEST_F(GamepadDeviceTest, TheControllersMotionSensorTiltsAndGoesWithIt) {
  PlugIn();
  EXPECT_FALSE(Input::tilt().has_value());
  // Rolled 30 degrees to the right: the reading leans to the pad's left.
  const float g = 9.81f, roll = 30.f * std::numbers::pi_v<float> / 180.f;
  SDL_Event e{};
  e.type = SDL_CONTROLLERSENSORUPDATE;
  e.csensor.which = padId();
  e.csensor.sensor = SDL_SENSOR_ACCEL;
  // With sin 30 = 0.5 and cos 30 = 0.866 the reading is about (-4.9, 8.5), and the tilt expected
  // is the sine of the roll, 0.5.
  e.csensor.data[0] = -g * std::sin(roll);
  e.csensor.data[1] = g * std::cos(roll);
  // The event is handed straight to the device, since the virtual pad described in PlugIn has no
  // sensor to send one.
  device_->HandleEvent(e);
  ASSERT_TRUE(Input::tilt().has_value());
  EXPECT_NEAR(*Input::tilt(), 0.5f, 1e-4f);
  EXPECT_FALSE(VehicleSettings::tiltFromPointer());

  // Tilt steering scales it by the sensitivity.
  GameObject& ui = GameObject::Create("Controls");
  auto& buttons = ui.AddComponent<MobileDriveButtons>();
  VehicleSettings::SetSteeringInput(SteeringInput::Tilt);
  VehicleSettings::SetTiltSensitivity(1.5f);
  // 0.5 of tilt times the sensitivity of 1.5 is 0.75.
  EXPECT_NEAR(buttons.Read().steer, 0.75f, 1e-4f);

  e.csensor.which = padId() + 100;  // another pad's sensor is not ours
  // A strong lean to the other side, so the tilt would visibly change if the device took this
  // event.
  e.csensor.data[0] = g;
  device_->HandleEvent(e);
  EXPECT_NEAR(*Input::tilt(), 0.5f, 1e-4f);

  Unplug();
  EXPECT_FALSE(Input::tilt().has_value()) << "the pad's sensor went with it";
  EXPECT_TRUE(VehicleSettings::tiltFromPointer());
}

TEST(TiltFromAccelerometer, FollowsHowTheScreenIsHeld) {
  struct Case {
    const char* name;
    float accel[3];
    int orientation;  // -1: a controller
    float tilt;
  };
  // Gravity split by a roll of 30 degrees: s is the half that falls along the screen's width, c
  // the part that stays upright.
  const float s = 9.81f * 0.5f, c = 9.81f * 0.8660254f;
  // Rolling right shows as negative x on a pad or in portrait, as positive y in landscape and as
  // negative y in flipped landscape. Zero and NaN readings must give 0, so that no NaN reaches the
  // steering.
  const Case cases[] = {
      {"pad level", {0.f, 9.81f, 0.f}, -1, 0.f},
      {"pad rolled right", {-s, c, 0.f}, -1, 0.5f},
      {"pad rolled left", {s, c, 0.f}, -1, -0.5f},
      {"phone flat on a table", {0.f, 0.f, 9.81f}, SDL_ORIENTATION_LANDSCAPE, 0.f},
      {"landscape rolled right", {c, s, 0.f}, SDL_ORIENTATION_LANDSCAPE, 0.5f},
      {"flipped landscape rolled right", {-c, -s, 0.f}, SDL_ORIENTATION_LANDSCAPE_FLIPPED, 0.5f},
      {"portrait rolled right", {-s, c, 0.f}, SDL_ORIENTATION_PORTRAIT, 0.5f},
      {"no reading", {0.f, 0.f, 0.f}, SDL_ORIENTATION_LANDSCAPE, 0.f},
      {"not a number", {NAN, 1.f, 0.f}, -1, 0.f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const float t = k.orientation < 0 ? TiltFromControllerAccelerometer(k.accel)
                                      : TiltFromDeviceAccelerometer(k.accel, k.orientation);
    EXPECT_NEAR(t, k.tilt, 1e-4f);
  }
}

}  // namespace
}  // namespace fr
