// The vehicle package: cars on Bullet's raycast vehicle.
//
// A vehicle is an object with a Rigidbody (its chassis, centre of mass
// lowered below the body), a BoxCollider for the body, a VehicleController,
// four wheel child objects ("Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR")
// that the controller poses every frame for drawing, and a child named
// "All Audio Sources" that holds every audio source of the vehicle. Spawn one
// from a VehicleTemplate with SpawnVehicle.
//
// The controller reads its driver inputs before every physics step: from the
// keyboard (arrows or WASD, space for the handbrake), the gamepad
// (Input::gamepad), the scene's on-screen MobileDriveButtons and the tilt
// when control is allowed; from SetInputs when externalInputs is set (tests,
// AI, the handling report). Keyboard and gamepad steer whatever steering
// input is chosen; the chosen one steers when they do not.
//
// Package-wide state (handling mode, steering input, tilt sensitivity, the
// active player vehicle) lives with the engine's PhysicsSystem: without one,
// reads give the defaults and writes are dropped.
// Everything here is main-thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace fr {

namespace detail {
class VehicleSim;
class EffectEmitters;
}  // namespace detail

// ---------------------------------------------------------------- settings

enum class HandlingMode { Normal, Drift };
// The stored numbering of the game: 0 buttons, 1 steering wheel, 2 tilt.
enum class SteeringInput { Buttons = 0, SteeringWheel = 1, Tilt = 2 };

class VehicleSettings {
 public:
  static HandlingMode handlingMode();
  static void SetHandlingMode(HandlingMode mode);
  static SteeringInput steeringInput();
  static void SetSteeringInput(SteeringInput input);
  // Tilt sensitivity 0..5 (values outside are clamped); default 1.
  static float tiltSensitivity();
  static void SetTiltSensitivity(float s);
  // The tilt that steers, -1 (full left) .. 1 (full right): the motion
  // sensor's (Input::tilt) where the device or its gamepad has one, else the
  // pointer's horizontal position across the window (-1 at the left edge,
  // 1 at the right). Steering = tilt x sensitivity, clamped to -1..1.
  static float deviceTilt();
  // True when no motion sensor reports, so the pointer stands in for the tilt.
  static bool tiltFromPointer();
};

// ---------------------------------------------------------------- inputs

struct DriverInputs {
  float gas = 0.f;    // 0..1
  float brake = 0.f;  // 0..1; held at a standstill it reverses
  float steer = 0.f;  // -1 full left .. 1 full right
  bool handbrake = false;
};

// ---------------------------------------------------------------- templates

enum class DriveType { FrontWheel, RearWheel, AllWheel };

// What a vehicle is made of. Sizes in metres, the body box sits on top of the
// suspension; its size and colour are what a renderer draws.
struct VehicleTemplate {
  std::string name = "Car";
  Vec3 bodySize{1.8f, 1.1f, 4.3f};  // width, height, length
  Color bodyColor{0.8f, 0.1f, 0.1f, 1.f};
  float mass = 1200.f;            // kg
  float enginePowerKw = 150.f;    // at the wheels
  float maxDriveForceN = 6500.f;  // traction force cap at low speed
  float topSpeedKmh = 245.f;      // the engine stops pulling here
  float grip = 1.f;               // tyre friction multiplier
  DriveType drive = DriveType::RearWheel;
  float wheelRadius = 0.34f;
  float wheelBase = 2.6f;  // front to rear axle
  float track = 1.56f;     // left to right wheel centres
  float suspensionRestLength = 0.40f;
  float suspensionTravel = 0.25f;    // each way from the rest length
  float suspensionStiffness = 20.f;  // per wheel, in newtons per metre per kg of car
  float centerOfMassHeight = 0.45f;  // above the ground at rest
  // Adds the game's own components (nitro, bodywork, trigger handling) to a
  // freshly built vehicle, before its Awake.
  std::function<void(GameObject&)> addComponents;

  // The default car of the game and of the handling measurements.
  static VehicleTemplate Default();
  // A prefab that builds this vehicle.
  Prefab ToPrefab() const;
};

class VehicleController;

// Spawns the vehicle DESIGN describes at POSITION (the ground point under the
// car's centre) and ROTATION: not the player vehicle, control forbidden,
// engine off.
VehicleController& SpawnVehicle(const VehicleTemplate& design, const Vec3& position, const Quat& rotation,
                                Transform* parent = nullptr);

// ---------------------------------------------------------------- controller

enum class WheelPosition { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

// One wheel after the last physics step.
//
// Sideways slip: the contact patch's sideways speed over its total speed,
//   s = v_side / max(|v_patch|, 2 m/s),
// signed (positive when the patch slides to the car's right), 0 in the air.
// Measured on the default car: a gripping tyre stays below 0.03 up to the
// grip limit (about 1 g); in normal mode the lock is held within the grip, so
// full lock at 80 km/h leaves the front tyres below 0.08 and the rear ones
// below 0.01 (pushed past the grip they reach 0.1 to 0.18); a rear tyre in a drift or a
// handbrake turn runs at 0.3 to 0.9. So 0.15 on a rear wheel tells a slide
// from grip. The 2 m/s floor keeps it near 0 when the car barely moves.
// Forward slip: how far the tyre's grip was exceeded, 0 (grip) .. 1 (all of
// the demand lost), from Bullet's skid information (skid = 1 - forwardSlip).
struct VehicleWheel {
  bool isGrounded = false;
  float sidewaysSlip = 0.f;
  float forwardSlip = 0.f;
  float skid = 1.f;                   // Bullet's m_skidInfo: 1 grip, below 1 friction exceeded
  float suspensionCompression = 0.f;  // 0 fully out .. 1 fully in
  float load = 0.f;                   // newtons on the ground
  float steerAngle = 0.f;             // degrees, positive to the right
  Vec3 contactPoint{0.f};
  Vec3 contactNormal{0.f, 1.f, 0.f};
  Surface surface = Surface::Default;  // the ground under the tyre; Default in the air
};

struct WheelHit {
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  Surface surface = Surface::Default;
  float sidewaysSlip = 0.f;
  float forwardSlip = 0.f;
  float force = 0.f;
};

class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // The template it was built from (a renderer draws design.bodySize in
  // design.bodyColor); read when the chassis joins the physics.
  VehicleTemplate design;

  // Control: when false the car ignores the player and holds its brakes.
  bool canControl() const { return canControl_; }
  void SetCanControl(bool allowed);
  bool engineRunning() const { return engineRunning_; }
  void StartEngine();
  void KillEngine();

  // Inputs come from SetInputs instead of the devices while this is set.
  bool externalInputs = false;
  void SetInputs(const DriverInputs& in) { external_ = in; }
  // The inputs used in the last physics step.
  const DriverInputs& inputs() const { return used_; }

  // Speed in km/h (always >= 0) in the car's own ground plane, and along the
  // car's nose (signed).
  float speed() const;
  float forwardSpeed() const;
  // Gear of the automatic box: -1 reverse, 0 neutral (engine off or standing), 1..6.
  int gear() const { return gear_; }
  // "R", "N", "1" .. "6".
  std::string gearLabel() const;
  float engineRpm() const { return rpm_; }

  const VehicleWheel& wheel(WheelPosition w) const { return wheels_[static_cast<int>(w)]; }
  const std::array<VehicleWheel, 4>& wheels() const { return wheels_; }
  // False when the wheel is in the air; else fills HIT.
  bool GetGroundHit(WheelPosition w, WheelHit* hit) const;
  int groundedWheelCount() const;

  // Written by the drift scoring for the package's drift effects (smoke,
  // skid marks); the handling itself does not read them.
  bool driftingNow = false;
  float driftAngle = 0.f;

  // Repair request: the next physics step clears the damage and this flag.
  bool repairNow = false;
  // Damage 0..1 from hard hits of the body.
  float damage() const { return damage_; }
  // The horizontal speed (m/s) a hard hit took off the body in the last
  // physics step (a wall, a car), 0 when nothing was hit that hard; landings
  // do not count.
  float lastImpact() const { return impact_; }
  // The body's contacts after the last physics step (the wheels' ground is in
  // wheels(), not here): walls, barriers, other cars, the ground when the
  // body itself touches it.
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  // The contact where the side of the body slides fastest along something
  // that strikes sparks (a wall, a barrier, a car), at kScrapeSpeed or more;
  // nullptr when the body scrapes nothing.
  static constexpr float kScrapeSpeed = 1.5f;  // m/s
  const ContactPoint* scrape() const { return scrape_ >= 0 ? &contacts_[static_cast<size_t>(scrape_)] : nullptr; }

  Rigidbody* rigid() const { return GetComponent<Rigidbody>(); }
  // The "All Audio Sources" child, or nullptr.
  GameObject* audioSources() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  DriverInputs ReadDevices();
  void Drive(const DriverInputs& in);
  void NoteContacts();
  void PoseWheels();

  std::unique_ptr<detail::VehicleSim> sim_;
  bool canControl_ = false;
  bool engineRunning_ = false;
  DriverInputs external_;
  DriverInputs used_;
  float steerSmoothed_ = 0.f;
  std::array<VehicleWheel, 4> wheels_{};
  int gear_ = 0;
  float rpm_ = 0.f;
  float damage_ = 0.f;
  float impact_ = 0.f;
  std::vector<ContactPoint> contacts_;
  int scrape_ = -1;
  Vec3 lastVelocity_{0.f};
  Ref<class MobileDriveButtons> buttons_;
  double nextButtonsLookup_ = 0.0;
};

// ---------------------------------------------------------------- effects

class AudioSource;
class ParticleSystem;
class SkidMarks;

// The effects of the vehicle on its object: smoke from each wheel that
// slides (a drift, the handbrake, a burnout, a locked wheel), growing with
// the slide, and a skid mark along its path in the scene's SkidMarks; dust
// behind every rolling wheel on loose ground (dirt, grass, sand: a slide
// there throws more dust, and leaves no rubber); a stream of sparks where the
// body scrapes along a wall, a barrier or a car, thicker the faster it
// slides; a burst of sparks where the body hits something hard, with bits of
// the car on the hardest hits. The live particles stay within the quality
// level's tyreParticles. Headless (no picture) it builds nothing and costs
// nothing, unless runHeadless is set (tests).
class TyreEffects : public Component {
 public:
  // A wheel slides past this slide measure (see Slide); smoke and marks grow
  // from there to full at 1.
  static constexpr float kSlideStart = 0.25f;
  // m/s of speed a hit takes off for debris beyond the sparks.
  static constexpr float kDebrisImpact = 12.f;
  bool runHeadless = false;

  TyreEffects();
  ~TyreEffects() override;

  // How hard WHEEL slides, 0 (grip) .. 1 (all grip gone): the sideways slip
  // and the share of the tyre's demand it could not meet, whichever is more.
  static float Slide(const VehicleWheel& wheel);
  // The emitters, once built (the first frame with a picture).
  ParticleSystem* smoke() const;
  ParticleSystem* dust() const;
  ParticleSystem* sparks() const;
  ParticleSystem* debris() const;
  // Live particles of all of them.
  int liveParticles() const;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::unique_ptr<detail::EffectEmitters> emitters_;
  Ref<SkidMarks> marks_;
  bool off_ = false;  // headless: nothing to show
  int track0_ = -1;   // the first of the car's four skid-mark tracks
  float smokeDebt_[4] = {0.f, 0.f, 0.f, 0.f};
  float dustDebt_[4] = {0.f, 0.f, 0.f, 0.f};
  float scrapeDebt_ = 0.f;
  Vec3 lastVelocity_{0.f};
  float sinceSparks_ = 1e9f;
};

// The sounds of the player's car, looping on sources under its "All Audio
// Sources": the engine's note following the revs (with a dip at each change
// of gear), the tyres' squeal growing with the slide, the wind with the
// speed, the nitro's hiss while nitroOn, the rumble of rough ground under
// the wheels (louder with the speed and the surface's roughness), and the
// grinding of a scrape along a wall, a barrier or a car (louder the faster
// the body slides). Only the active player vehicle
// is heard. Every volume is scaled by VehicleSounds::volume() (the game sets
// it from its sound-effects setting). Without a sound device nothing is
// built, unless runWithoutDevice is set (tests).
class VehicleSounds : public Component {
 public:
  // The sound-effects volume 0..1 of every car (clamped); 1 by default.
  static float volume();
  static void SetVolume(float v);
  bool runWithoutDevice = false;
  bool nitroOn = false;  // set by the nitro while it pushes

  AudioSource* engine() const;
  AudioSource* squeal() const;
  AudioSource* wind() const;
  AudioSource* hiss() const;
  AudioSource* rumble() const;
  AudioSource* scrape() const;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool Build();
  void Silence();
  Ref<AudioSource> engine_, squeal_, wind_, hiss_, rumble_, scrape_;
  bool built_ = false;
  bool off_ = false;
  int lastGear_ = 0;
  float shiftDip_ = 0.f;  // seconds of the gear change's dip left
};

// ---------------------------------------------------------------- registry

// The scene's player vehicle: cameras and the dashboard follow it.
class VehicleRegistry {
 public:
  static VehicleController* activePlayerVehicle();
  static void SetActivePlayerVehicle(VehicleController* vehicle);
  // Makes VEHICLE the player vehicle (and the active one).
  static void RegisterPlayerVehicle(VehicleController& vehicle);
  // No player vehicle any more.
  static void DeRegisterPlayerVehicle();
};

// ---------------------------------------------------------------- on-screen controls

// An on-screen steering wheel, drawn by the interface as a rim with spokes
// turned by angle(). It needs a HoldButton with keepsDrag on its object (the
// pointer or finger that grabs it): while held, the wheel turns with that
// pointer's sideways drag, degreesPerUnit for each reference unit of the
// wheel's canvas, up to +-maxAngle; let go, it springs back to straight at
// returnSpeed (real time, so it settles while paused too). SetAngle turns it
// from code (tests, the attract mode).
class SteeringWheel : public WheelGraphic {
 public:
  float maxAngle = 180.f;  // degrees either way
  float degreesPerUnit = 1.2f;
  float returnSpeed = 540.f;  // degrees per second
  // -1 .. 1
  float input() const { return maxAngle > 0.f ? angle_ / maxAngle : 0.f; }
  void SetAngle(float degrees);
  void Update() override;
  void OnDisable() override;

 private:
  float PixelsPerUnit() const;
  float pressAngle_ = 0.f;
};

// The on-screen driving buttons. The slots are reassignable (the hand-side
// layouts do it). Shows the left/right buttons for button steering, the
// wheel for wheel steering and the tilt hint for tilt steered by the pointer
// (no motion sensor). With wheel steering it also places the brake button at
// the left- or right-hand anchor as "ControlDirection" (0, 1) says, and puts
// it back where it was when another steering input is chosen.
class MobileDriveButtons : public Component {
 public:
  // The hand side of the controls, 0 left, 1 right, chosen in the pause menu.
  static constexpr const char* kControlDirectionKey = "ControlDirection";

  Ref<HoldButton> gasButton;
  Ref<HoldButton> brakeButton;
  Ref<HoldButton> leftButton;
  Ref<HoldButton> rightButton;
  Ref<HoldButton> handbrakeButton;
  Ref<SteeringWheel> steeringWheel;
  Ref<RectTransform> leftBrakeAnchor;
  Ref<RectTransform> rightBrakeAnchor;
  Ref<GameObject> tiltHint;  // says the pointer steers; optional

  // Holds the gas down from code (nitro) until released; a gas button press
  // counts as well.
  void PressGas() { gasByCode_ = true; }
  void ReleaseGas() { gasByCode_ = false; }
  bool gasHeldByCode() const { return gasByCode_; }

  // The buttons' inputs this frame; steering from the buttons, the wheel or
  // the tilt as the steering-input setting says.
  DriverInputs Read() const;

  void Update() override;

 private:
  struct HomePlace {
    Ref<RectTransform> rect;
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, anchoredPosition{0.f};
  };
  void PlaceBrake(bool wheel);
  bool gasByCode_ = false;
  HomePlace brakeHome_;  // where the brake sat before the wheel layout moved it
};

// ---------------------------------------------------------------- cameras

// The driving views the camera key cycles through, in that order; stored as
// their number under PlayerCamera::kCameraViewKey.
enum class DrivingView { Chase = 0, FarChase = 1, Bonnet = 2, Bumper = 3 };
inline constexpr int kDrivingViewCount = 4;

// Chases its target vehicle (the active player vehicle when none is set) from
// behind and above, smoothed; a drag surface can turn it around the car.
// Moves its own object's transform (a Camera on the same object draws).
//
// The chase views pull back and widen the Camera's field of view with speed
// (by fovWiden() degrees, added on top of what others set) and swing round
// late in turns; the bonnet and bumper views sit on the car. The camera key
// (V, a gamepad's Y) cycles the views and the choice is stored; B (a
// gamepad's left shoulder) looks back while held.
class PlayerCamera : public Component {
 public:
  static constexpr const char* kCameraViewKey = "CameraView";
  static constexpr KeyCode kCycleKey = KeyCode::V;
  static constexpr KeyCode kLookBackKey = KeyCode::B;
  float maxSpeedWiden = 14.f;     // degrees of field of view added at fullSpeedKmh
  float maxSpeedPullBack = 2.2f;  // metres further back at fullSpeedKmh
  float fullSpeedKmh = 220.f;
  float distance = 6.5f;
  float height = 2.2f;
  float lookHeight = 1.0f;
  float positionDamping = 6.f;  // per second
  float rotationDamping = 4.f;
  float orbitReturnDelay = 2.f;   // seconds after a drag before it swings back behind
  float orbitReturnSpeed = 90.f;  // degrees per second

  void SetTarget(VehicleController* vehicle) { target_ = Ref<VehicleController>(vehicle); }
  VehicleController* target() const;
  // Turns the view around the car by degrees (drag surface).
  void AddOrbit(float yawDegrees, float pitchDegrees);
  float orbitYaw() const { return orbitYaw_; }
  // A jolt of the view (a crash): STRENGTH metres of shake at first, dying
  // away over about half a second. A stronger jolt replaces a weaker one.
  void Shake(float strength);
  float shake() const { return shake_; }
  // Puts the camera at its chase spot at once.
  void SnapToTarget();

  // The view in use: the stored one until changed.
  DrivingView view() const;
  // Switches to VIEW and stores it.
  void SetView(DrivingView view);
  // The next view after the current one (the camera key).
  void CycleView();
  bool lookingBack() const { return lookBack_; }
  // Degrees this camera adds to its Camera's field of view for the speed now.
  float fovWiden() const { return fovWiden_; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Place(float t);
  void PlaceOnCar(const VehicleController& v);
  void Widen(float degrees);
  Ref<VehicleController> target_;
  float orbitYaw_ = 0.f;
  float orbitPitch_ = 0.f;
  float sinceDrag_ = 1e9f;
  Vec3 heading_{0.f, 0.f, 1.f};
  bool placed_ = false;
  Vec3 base_{0.f};  // the smoothed place, before any jolt
  float shake_ = 0.f;
  float shakeClock_ = 0.f;
  mutable int view_ = -1;  // -1: not read from the preferences yet
  bool lookBack_ = false;
  float fovWiden_ = 0.f;
  float speedShare_ = 0.f;  // smoothed 0..1 of fullSpeedKmh
};

// Circles the shown vehicle slowly (the active player vehicle when no target
// is set). Switch it on and off with SetEnabled.
class ShowroomCamera : public Component {
 public:
  float distance = 6.f;
  float height = 1.6f;
  float lookHeight = 0.6f;
  float degreesPerSecond = 12.f;
  float yaw = 30.f;
  void SetTarget(VehicleController* vehicle) { target_ = Ref<VehicleController>(vehicle); }
  VehicleController* target() const;
  void LateUpdate() override;

 private:
  Ref<VehicleController> target_;
};

// A screen area that turns the driving camera while the pointer drags on it.
// Needs a HoldButton on the same object (the interface presses it when the
// pointer goes down on the area).
class CameraDragSurface : public Component {
 public:
  Ref<PlayerCamera> playerCamera;  // empty: the first one in the scene
  float degreesPerPixel = 0.3f;
  void Update() override;
};

// A control that cycles the driving camera's views as the camera key does
// (the touch layout's VIEW button): put it on the button's object and let
// the button's click call Cycle.
class CameraViewButton : public Component {
 public:
  Ref<PlayerCamera> playerCamera;  // empty: the first one in the scene
  void Cycle();
};

// ---------------------------------------------------------------- dashboard

enum class DashboardMode { Full, Off };

// Speed (whole km/h) and gear of the vehicle (the active player vehicle when
// none is set) on two labels, and the speed as a bar filled up to
// fullScaleKmh (optional); Off hides the panel.
class Dashboard : public Component {
 public:
  Ref<Text> speedText;
  Ref<Text> gearText;
  Ref<Image> speedBar;
  float fullScaleKmh = 240.f;
  Ref<GameObject> panel;
  Ref<VehicleController> vehicle;

  DashboardMode mode() const { return mode_; }
  void SetMode(DashboardMode m);
  void Update() override;

 private:
  DashboardMode mode_ = DashboardMode::Full;
};

}  // namespace fr
