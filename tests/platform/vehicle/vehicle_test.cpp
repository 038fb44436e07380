/*
 * Drives a spawned car over flat ground in fixed simulation steps, and checks the settings,
 * registry, cameras, touch controls and dashboard around it. Input reaches the car by two routes:
 * many tests push it in through Drive(), while the keyboard and on-screen button tests let the car
 * read the devices itself, which takes both control and a running engine. Cameras and dashboard
 * find their car through the static registry, not through a reference handed to them. The button
 * group refreshes what it shows while the engine steps, so tests step before they look at it.
 */
#include <cmath>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

// The constructor lays the ground before a test body runs, so a car spawned there has something to
// land on. Engine, stepping and spawning come from the base fixture.
class VehicleTest : public PhysicsTest {
 protected:
  VehicleTest() { CreateFlatGround(400.f); }

  // Spawns the default template unrotated, facing +Z, and steps 25 times so that checks begin with
  // a car at rest. Those steps run the whole scene, so a second call also moves the simulation on
  // for cars spawned earlier.
  VehicleController& Car(const Vec3& at = {0, 0, 0}) {
    VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), at, Quat(1, 0, 0, 0));
    Steps(25);  // settle on the springs
    return car;
  }

  // Marks the inputs as external so that SetInputs() supplies them in place of keyboard and
  // buttons. They hold until the next call, so one Drive() covers many steps. Braced values at the
  // call sites read gas, brake, steer, handbrake.
  static void Drive(VehicleController& car, const DriverInputs& in) {
    car.externalInputs = true;
    car.SetInputs(in);
  }
};

TEST_F(VehicleTest, SpawnedParkedWithItsParts) {
  VehicleController& car = Car();
  EXPECT_FALSE(car.canControl());
  EXPECT_FALSE(car.engineRunning());
  // Spawning does not make a car the player's; that takes RegisterPlayerVehicle().
  EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), nullptr);
  ASSERT_NE(car.audioSources(), nullptr);
  EXPECT_EQ(car.audioSources()->name(), "All Audio Sources");
  EXPECT_NE(car.rigid(), nullptr);
  EXPECT_EQ(car.groundedWheelCount(), 4);
  EXPECT_EQ(car.gearLabel(), "N");
  for (const char* w : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) EXPECT_NE(car.transform().Find(w), nullptr);
}

TEST_F(VehicleTest, EngineAndControlGateTheKeyboard) {
  VehicleController& car = Car();
  // The key stays down through all three stages, so each stage changes one condition only: first
  // neither control nor engine, then control alone, then both.
  engine_.input().SetKey(KeyCode::W, true);
  Steps(50);
  EXPECT_LT(car.speed(), 0.5f);  // not controllable
  car.SetCanControl(true);
  Steps(50);
  EXPECT_LT(car.speed(), 0.5f);  // engine off
  car.StartEngine();
  Steps(100);
  EXPECT_GT(car.speed(), 30.f);
  EXPECT_GT(car.forwardSpeed(), 30.f);
  // speed() is in km/h and the body's velocity in metres per second, hence the factor: 10 m/s
  // reads as 36.
  EXPECT_NEAR(car.speed(), glm::length(car.rigid()->velocity()) * 3.6f, 0.5f);
  EXPECT_GE(car.gear(), 1);
  engine_.input().SetKey(KeyCode::W, false);
  car.KillEngine();
  car.SetCanControl(false);  // parked: the brakes hold it
  Steps(200);
  EXPECT_LT(car.speed(), 0.5f);
}

TEST_F(VehicleTest, StandingCarDoesNotJitterOrCreep) {
  VehicleController& car = Car();
  car.StartEngine();
  Drive(car, {});
  Steps(50);
  const Vec3 p = car.transform().position();
  float maxSpeed = 0.f;
  // The peak is taken after every single step because a jitter could be back at zero by the last
  // one. The position check after the loop catches the opposite case, a creep too slow to show as
  // speed.
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    maxSpeed = std::max(maxSpeed, car.speed());
  }
  EXPECT_LT(maxSpeed, 0.1f);
  EXPECT_LT(glm::length(car.transform().position() - p), 0.01f);
}

TEST_F(VehicleTest, BrakeReversesFromAStandstill) {
  VehicleController& car = Car();
  car.StartEngine();
  Drive(car, {0.f, 1.f, 0.f, false});
  Steps(150);
  EXPECT_LT(car.forwardSpeed(), -10.f);
  // Bounds reverse from the other side: after 150 steps on full brake the car must still be slower
  // than 40 km/h backwards.
  EXPECT_GT(car.forwardSpeed(), -40.f);
  EXPECT_EQ(car.gearLabel(), "R");
}

TEST_F(VehicleTest, SidewaysSlipTellsGripFromASlide) {
  VehicleController& car = Car();
  car.StartEngine();
  Drive(car, {1.f, 0.f, 0.f, false});
  Steps(200);
  float straight = 0.f;
  // Slip is signed, so the magnitude is compared, and the largest of the wheels counts: one
  // sliding wheel is enough to fail.
  for (const VehicleWheel& w : car.wheels()) straight = std::max(straight, std::abs(w.sidewaysSlip));
  EXPECT_LT(straight, 0.05f);
  // A gentle curve in grip.
  Drive(car, {0.3f, 0.f, 0.3f, false});
  float curve = 0.f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    for (const VehicleWheel& w : car.wheels()) curve = std::max(curve, std::abs(w.sidewaysSlip));
  }
  EXPECT_LT(curve, 0.15f);
  // Handbrake turn in drift mode: the rear slides.
  VehicleSettings::SetHandlingMode(HandlingMode::Drift);
  Drive(car, {1.f, 0.f, -1.f, true});
  // The peak over 50 steps is kept since the slide may come and go. The limit of 0.15 is the one
  // the gentle curve had to stay under, so a single threshold separates grip from slide.
  float slide = 0.f;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    slide = std::max(slide, std::abs(car.wheel(WheelPosition::RearRight).sidewaysSlip));
  }
  EXPECT_GT(slide, 0.15f);
  WheelHit hit;
  ASSERT_TRUE(car.GetGroundHit(WheelPosition::RearRight, &hit));
  // No step runs between the two reads, so the contact report and the wheel must give the same
  // slip.
  EXPECT_FLOAT_EQ(hit.sidewaysSlip, car.wheel(WheelPosition::RearRight).sidewaysSlip);
}

TEST_F(VehicleTest, WheelInTheAirHasNoContactAndNoSlip) {
  VehicleController& car = Car({0, 5, 0});
  // Lifts the car well clear of the ground after Car() has let it drop. Two steps refresh the
  // wheel contacts but are far too short for a fall of 30 units.
  car.transform().SetPosition({0, 30, 0});
  Steps(2);
  EXPECT_EQ(car.groundedWheelCount(), 0);
  WheelHit hit;
  EXPECT_FALSE(car.GetGroundHit(WheelPosition::RearRight, &hit));
  // Compared exactly: a wheel without contact must report zero, not keep the slip of its last
  // contact.
  EXPECT_EQ(car.wheel(WheelPosition::RearRight).sidewaysSlip, 0.f);
}

TEST_F(VehicleTest, CountdownHoldKeepsTheCarOnItsSpot) {
  VehicleController& car = Car();
  car.StartEngine();
  // Full gas and full steer are held during the whole freeze, so the car is pulling against the
  // constraints rather than just standing.
  Drive(car, {1.f, 0.f, 1.f, false});
  Rigidbody& rb = *car.rigid();
  // Y stays free, so the springs can still work while the car is held in place and heading.
  rb.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                    RigidbodyConstraints::FreezeRotation);
  const Vec3 p = car.transform().position();
  Steps(100);
  EXPECT_NEAR(car.transform().position().x, p.x, 1e-4f);
  EXPECT_NEAR(car.transform().position().z, p.z, 1e-4f);
  rb.SetConstraints(RigidbodyConstraints::None);
  // Nothing new is fed in after the release: the inputs from before the freeze are still set and
  // must now move the car.
  Steps(50);
  EXPECT_GT(car.speed(), 10.f);
}

TEST_F(VehicleTest, RepairRequestIsTakenAtTheNextStep) {
  VehicleController& car = Car();
  // The flag is a request: the caller sets it and the car clears it while stepping, so a single
  // assignment is enough.
  car.repairNow = true;
  Steps(1);
  EXPECT_FALSE(car.repairNow);
  EXPECT_EQ(car.damage(), 0.f);
}

TEST_F(VehicleTest, RegistryAndCamerasFollowTheActiveVehicle) {
  VehicleController& a = Car({0, 0, 0});
  // The cars stand 20 units apart along X, so the camera's x position alone tells which one it
  // follows.
  VehicleController& b = Car({20, 0, 0});
  GameObject& cam = GameObject::Create("Camera");
  auto& chase = cam.AddComponent<PlayerCamera>();
  GameObject& show = GameObject::Create("Showroom");
  auto& orbit = show.AddComponent<ShowroomCamera>();
  VehicleRegistry::RegisterPlayerVehicle(a);
  EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), &a);
  // Neither camera was given a target; both have to pick the car up from the registry during these
  // steps.
  Steps(60);
  EXPECT_EQ(chase.target(), &a);
  // Behind the car (it faces +Z) and above it, looking at it.
  EXPECT_LT(cam.transform().position().z, -3.f);
  EXPECT_GT(cam.transform().position().y, 1.f);
  EXPECT_GT(glm::dot(cam.transform().forward(), kForward), 0.8f);
  EXPECT_NEAR(glm::length(show.transform().position() - a.transform().position()), 6.2f, 0.5f);
  VehicleRegistry::SetActivePlayerVehicle(&b);
  // Leaves the chase camera enough steps to travel the 20 units to the other car.
  Steps(200);
  EXPECT_NEAR(cam.transform().position().x, 20.f, 1.f);
  orbit.SetEnabled(false);
  const Vec3 frozen = show.transform().position();
  Steps(10);
  // Exact equality works because nothing but the disabled component moves this object.
  EXPECT_EQ(show.transform().position(), frozen);
  VehicleRegistry::DeRegisterPlayerVehicle();
  EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), nullptr);
}

TEST_F(VehicleTest, SettingsDefaultClampAndResetWithTheEngine) {
  // Other tests here switch these static settings, so finding the defaults depends on no setting
  // outliving the test that changed it.
  EXPECT_EQ(VehicleSettings::handlingMode(), HandlingMode::Normal);
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Buttons);
  EXPECT_FLOAT_EQ(VehicleSettings::tiltSensitivity(), 1.f);
  // Sensitivity is clamped to 0 to 5: 9 is stored as 5, and -1 as 0.
  VehicleSettings::SetTiltSensitivity(9.f);
  EXPECT_FLOAT_EQ(VehicleSettings::tiltSensitivity(), 5.f);
  VehicleSettings::SetTiltSensitivity(-1.f);
  EXPECT_FLOAT_EQ(VehicleSettings::tiltSensitivity(), 0.f);
  // The cast makes a value outside the enum, which must not be stored; the setting reads Buttons
  // afterwards.
  VehicleSettings::SetSteeringInput(static_cast<SteeringInput>(7));
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Buttons);
  VehicleSettings::SetHandlingMode(HandlingMode::Drift);
  VehicleSettings::SetSteeringInput(SteeringInput::Tilt);
  EXPECT_EQ(VehicleSettings::handlingMode(), HandlingMode::Drift);
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Tilt);
}

TEST_F(VehicleTest, OnScreenButtonsAndTiltDrive) {
  GameObject& ui = GameObject::Create("Controls");
  auto& buttons = ui.AddComponent<MobileDriveButtons>();
  GameObject& gas = GameObject::Create("Gas", &ui.transform());
  GameObject& left = GameObject::Create("Left", &ui.transform());
  GameObject& wheelObj = GameObject::Create("Wheel", &ui.transform());
  // Only gas, left and the wheel are wired up. The brake button stays unset, so Read() has to cope
  // with empty references.
  buttons.gasButton = Ref<HoldButton>(&gas.AddComponent<HoldButton>());
  buttons.leftButton = Ref<HoldButton>(&left.AddComponent<HoldButton>());
  auto& wheel = wheelObj.AddComponent<SteeringWheel>();
  buttons.steeringWheel = Ref<SteeringWheel>(&wheel);

  // Read() works from the present state, so no step is needed between a press and its check.
  // Showing and hiding the controls does need one.
  EXPECT_EQ(buttons.Read().gas, 0.f);
  buttons.PressGas();  // nitro holds the gas from code
  EXPECT_EQ(buttons.Read().gas, 1.f);
  buttons.ReleaseGas();
  buttons.gasButton.Get()->Press();
  buttons.leftButton.Get()->Press();
  EXPECT_EQ(buttons.Read().gas, 1.f);
  EXPECT_EQ(buttons.Read().steer, -1.f);
  Steps(1);
  EXPECT_FALSE(wheelObj.activeSelf());  // button steering hides the wheel

  VehicleSettings::SetSteeringInput(SteeringInput::SteeringWheel);
  Steps(1);
  EXPECT_TRUE(wheelObj.activeSelf());
  EXPECT_FALSE(left.activeSelf());
  wheel.SetAngle(90.f);
  // The left button pressed earlier no longer counts, or steer would be -1. Half input at 90
  // degrees puts full lock at 180 on a linear scale.
  EXPECT_FLOAT_EQ(buttons.Read().steer, 0.5f);

  VehicleSettings::SetSteeringInput(SteeringInput::Tilt);
  VehicleSettings::SetTiltSensitivity(2.f);
  engine_.input().SetTilt(0.25f);
  // Tilt times sensitivity: 0.25 * 2 = 0.5.
  EXPECT_FLOAT_EQ(buttons.Read().steer, 0.5f);

  // The car takes the buttons when it may be controlled.
  VehicleController& car = Car();
  // The gas button pressed above was never released, and Drive() is not used, so this gas can
  // reach the car only through the on-screen controls.
  car.StartEngine();
  car.SetCanControl(true);
  Steps(100);
  EXPECT_GT(car.speed(), 20.f);
  EXPECT_FLOAT_EQ(car.inputs().gas, 1.f);
}

TEST_F(VehicleTest, SteeringWheelTurnsWithTheDragAndSpringsBack) {
  // Pointer events reach the controls through this system, which the test adds itself; each event
  // is followed by a step before its effect is checked.
  engine_.AddSystem(std::make_unique<UiSystem>());
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& w = CreateUiObject("Wheel", &canvas.transform(), {200.f, 200.f}, {220.f, 220.f}, {0.f, 0.f});
  // The drag must survive leaving the wheel's rectangle, which the move to -600 below relies on.
  w.AddComponent<HoldButton>().keepsDrag = true;
  auto& wheel = w.AddComponent<SteeringWheel>();
  const Vec2 centre = ScreenRectOf(w)->center();

  EventSystem::PointerDown(centre, 3);  // a finger, not the mouse
  EventSystem::PointerMove(centre + Vec2(50.f, 30.f), 3);
  Step();
  EXPECT_TRUE(wheel.held());
  EXPECT_NEAR(wheel.angle(), 50.f * wheel.degreesPerUnit, 0.01f) << "sideways drag only";
  EventSystem::PointerMove(centre + Vec2(-600.f, 0.f), 3);  // far off the wheel: still held
  Step();
  // A drag this long asks for more than the wheel can turn, so the angle stops at the limit and
  // the input at exactly -1.
  EXPECT_FLOAT_EQ(wheel.angle(), -wheel.maxAngle);
  EXPECT_FLOAT_EQ(wheel.input(), -1.f);

  EventSystem::PointerUp(centre + Vec2(-600.f, 0.f), 3);
  Step();
  EXPECT_FALSE(wheel.held());
  EXPECT_GT(wheel.angle(), -wheel.maxAngle) << "springs back";
  // At a constant return speed, full lock needs maxAngle / returnSpeed seconds; the extra 0.05
  // absorbs rounding to whole steps. The wheel must end on zero without swinging past it.
  RunFor(wheel.maxAngle / wheel.returnSpeed + 0.05);
  EXPECT_FLOAT_EQ(wheel.angle(), 0.f);

  // The same drag in reference units turns it as far in a 4:3 window.
  Screen::SetSize(1024, 768);
  // Read again because the new window size moves and scales the wheel.
  const Vec2 c43 = ScreenRectOf(w)->center();
  // The wheel is 220 reference units wide, so this is screen pixels per unit. If it were drawn 176
  // pixels wide, the scale would be 0.8 and a drag of 50 units 40 pixels.
  const float scale = ScreenRectOf(w)->size().x / 220.f;
  EventSystem::PointerDown(c43, 0);
  EventSystem::PointerMove(c43 + Vec2(50.f * scale, 0.f), 0);
  Step();
  EXPECT_NEAR(wheel.angle(), 50.f * wheel.degreesPerUnit, 0.05f);
  // The screen size is set through a static call, so it is put back for whatever runs next.
  Screen::SetSize(1280, 720);
}

TEST_F(VehicleTest, WithoutAMotionSensorThePointerIsTheTilt) {
  EXPECT_TRUE(VehicleSettings::tiltFromPointer());
  EXPECT_FLOAT_EQ(VehicleSettings::deviceTilt(), 0.f) << "no pointer seen yet: level";
  // The pointer's x runs from -1 at the left edge to 1 at the right: three quarters across gives 2
  // * 0.75 - 1 = 0.5. Its y plays no part.
  engine_.input().SetPointerPosition({Screen::width() * 0.75f, 10.f});
  EXPECT_FLOAT_EQ(VehicleSettings::deviceTilt(), 0.5f);
  engine_.input().SetPointerPosition({0.f, 10.f});
  EXPECT_FLOAT_EQ(VehicleSettings::deviceTilt(), -1.f);
  engine_.input().SetTilt(0.2f);  // a sensor reports: it wins
  EXPECT_FLOAT_EQ(VehicleSettings::deviceTilt(), 0.2f);
  // Hands the tilt back to the pointer; with the sensor value still in place the hint below would
  // stay hidden.
  engine_.input().ClearTilt();

  // The hint that the pointer steers shows with tilt steering only.
  GameObject& ui = GameObject::Create("Controls");
  auto& buttons = ui.AddComponent<MobileDriveButtons>();
  GameObject& hint = GameObject::Create("Tilt Hint", &ui.transform());
  buttons.tiltHint = Ref<GameObject>(hint);
  Steps(1);
  EXPECT_FALSE(hint.activeSelf());
  VehicleSettings::SetSteeringInput(SteeringInput::Tilt);
  Steps(1);
  EXPECT_TRUE(hint.activeSelf());
  // A reported tilt of zero is still a report: a level sensor differs from no sensor.
  engine_.input().SetTilt(0.f);
  Steps(1);
  EXPECT_FALSE(hint.activeSelf()) << "a real sensor needs no hint";
}

TEST_F(VehicleTest, DashboardShowsSpeedAndGearOrHides) {
  VehicleController& car = Car();
  GameObject& panel = GameObject::Create("Dash");
  auto& speedText = GameObject::Create("Speed", &panel.transform()).AddComponent<Text>();
  auto& gearText = GameObject::Create("Gear", &panel.transform()).AddComponent<Text>();
  // The dashboard sits on its own object, outside the panel, so hiding the panel does not switch
  // off the object that carries it.
  GameObject& holder = GameObject::Create("Holder");
  auto& dash = holder.AddComponent<Dashboard>();
  dash.speedText = Ref<Text>(&speedText);
  dash.gearText = Ref<Text>(&gearText);
  dash.panel = Ref<GameObject>(&panel);
  VehicleRegistry::RegisterPlayerVehicle(car);
  car.StartEngine();
  Drive(car, {1.f, 0.f, 0.f, false});
  Steps(100);
  // The speed is cut down, not rounded: 41.9 shows as "41".
  EXPECT_EQ(speedText.text, std::to_string(static_cast<int>(std::floor(car.speed()))));
  EXPECT_EQ(gearText.text, car.gearLabel());
  // The mode acts at once, with no step before the check.
  dash.SetMode(DashboardMode::Off);
  EXPECT_FALSE(panel.activeSelf());
  dash.SetMode(DashboardMode::Full);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(VehicleTest, BrakeButtonFollowsTheHandSideWithWheelSteering) {
  GameObject& ui = GameObject::Create("Controls");
  auto& buttons = ui.AddComponent<MobileDriveButtons>();
  GameObject& brake = GameObject::Create("Brake", &ui.transform());
  brake.AddComponent<HoldButton>();
  // A new rect starts at (0, 0), which serves here as the button's home place, the one it returns
  // to at the end.
  auto& rt = brake.AddComponent<RectTransform>();
  auto& leftAnchor = GameObject::Create("L", &ui.transform()).AddComponent<RectTransform>();
  auto& rightAnchor = GameObject::Create("R", &ui.transform()).AddComponent<RectTransform>();
  leftAnchor.anchoredPosition = {100, 50};
  rightAnchor.anchoredPosition = {1100, 50};
  buttons.brakeButton = Ref<HoldButton>(brake.GetComponent<HoldButton>());
  buttons.leftBrakeAnchor = Ref<RectTransform>(&leftAnchor);
  buttons.rightBrakeAnchor = Ref<RectTransform>(&rightAnchor);
  // 1 selects the right anchor and 0 the left. The preference is written directly, with no call to
  // the buttons, so they have to read it again while stepping.
  PlayerPrefs::SetInt("ControlDirection", 1);
  Steps(1);
  EXPECT_EQ(rt.anchoredPosition, Vec2(0, 0));  // only with wheel steering
  VehicleSettings::SetSteeringInput(SteeringInput::SteeringWheel);
  Steps(1);
  EXPECT_EQ(rt.anchoredPosition, Vec2(1100, 50));
  PlayerPrefs::SetInt("ControlDirection", 0);
  Steps(1);
  EXPECT_EQ(rt.anchoredPosition, Vec2(100, 50));
  PlayerPrefs::SetInt("ControlDirection", 7);
  Steps(1);
  EXPECT_EQ(rt.anchoredPosition, Vec2(100, 50)) << "other values leave it where it is";
  VehicleSettings::SetSteeringInput(SteeringInput::Buttons);
  Steps(1);
  EXPECT_EQ(rt.anchoredPosition, Vec2(0, 0)) << "back beside the buttons";
}

TEST_F(VehicleTest, HiddenVehicleLeavesThePhysicsAndComesBack) {
  VehicleController& car = Car();
  car.gameObject().SetActive(false);
  Steps(5);
  // Moved while inactive, so on return the physics has to take up the new pose instead of the one
  // it last knew.
  car.transform().SetPositionAndRotation({50, 0, 50}, QuatFromEuler({0, 90, 0}));
  car.gameObject().SetActive(true);
  // Clears any motion left from before, so that the 50 steps only settle the car and x stays at
  // 50.
  car.rigid()->SetVelocity(Vec3(0.f));
  Steps(50);
  EXPECT_NEAR(car.transform().position().x, 50.f, 0.05f);
  EXPECT_EQ(car.groundedWheelCount(), 4);
  car.StartEngine();
  Drive(car, {1.f, 0.f, 0.f, false});
  Steps(50);
  // A yaw of 90 degrees turns the +Z heading to +X, so the progress shows in x.
  EXPECT_GT(car.transform().position().x, 52.f);  // drives along its new heading
}

}  // namespace
}  // namespace fr
