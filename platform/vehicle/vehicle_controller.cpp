#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui.h"
#include "platform/vehicle/package_state.h"
#include "platform/vehicle/vehicle_sim.h"

namespace fr {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kReverseTopSpeed = 35.f / 3.6f;  // m/s
constexpr float kSteerRate = 5.f;                // full lock in 0.2 s
constexpr int kGears = 6;
constexpr float kGearTop[kGears] = {0.2f, 0.35f, 0.5f, 0.65f, 0.82f, 1.f};  // share of the top speed
constexpr float kIdleRpm = 900.f, kRedlineRpm = 6800.f;
// Engine braking while coasting, m/s^2: kEngineBrake at speed, plus up to
// kEngineBrakeSlow more as the car slows below kEngineBrakeFadeSpeed (m/s).
constexpr float kEngineBrake = 1.2f, kEngineBrakeSlow = 2.f, kEngineBrakeFadeSpeed = 40.f / 3.6f;
const char* const kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

float MoveTowards(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

// Sideways acceleration (in g, times the tyres' grip) that full lock asks for
// in normal mode, and the least lock it leaves.
constexpr float kLockGrip = 0.7f;
constexpr float kMinLockDegrees = 6.f;

// Largest front wheel angle in degrees at SPEED km/h: less lock the faster the
// car goes, a little more in drift mode so slides can be caught. In normal
// mode the lock also stays within what the tyres hold (a turn of radius
// wheelBase / tan(lock) at kLockGrip g): more lock would only scrub the front
// tyres sideways and hold the rear ones at their limit, so a car turning
// away from a standstill would crawl instead of gathering speed.
float MaxSteerDegrees(float speedKmh, HandlingMode mode, const VehicleTemplate& design) {
  if (mode == HandlingMode::Drift) return 36.f / (1.f + speedKmh / 90.f);
  const float base = 35.f / (1.f + speedKmh / 45.f);
  const float v = speedKmh / 3.6f;
  const float held = std::atan(design.wheelBase * kLockGrip * PhysicsSystem::kGravity * std::max(design.grip, 0.1f) /
                               std::max(v * v, 1e-3f)) /
                     kDegToRad;
  return std::min(base, std::max(held, kMinLockDegrees));
}

// The front wheels' angles for a mean angle STEER (radians, + right): the
// inner wheel turns further than the outer one so both roll round the same
// centre (Ackermann); with both at one angle the outer tyre scrubs sideways.
void AckermannAngles(float steer, float wheelBase, float track, float* left, float* right) {
  if (std::abs(steer) < 1e-4f || wheelBase <= 0.f) {
    *left = *right = steer;
    return;
  }
  const float radius = wheelBase / std::tan(std::abs(steer));  // to the middle of the front axle's line
  const float inner = std::atan(wheelBase / std::max(radius - track * 0.5f, 0.1f));
  const float outer = std::atan(wheelBase / (radius + track * 0.5f));
  const float sign = steer > 0.f ? 1.f : -1.f;
  *right = sign * (steer > 0.f ? inner : outer);
  *left = sign * (steer > 0.f ? outer : inner);
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::Awake() {
  if (!GetComponent<Rigidbody>()) {
    Log::Warning("VehicleController on '" + gameObject().Path() + "' has no Rigidbody; one is added");
    gameObject().AddComponent<Rigidbody>().SetMass(design.mass);
  }
}

void VehicleController::OnEnable() {
  if (!sim_) {
    if (Rigidbody* rb = rigid()) sim_ = std::make_unique<detail::VehicleSim>(design, *rb);
  }
  if (sim_) sim_->EnsureRegistered();
}

void VehicleController::OnDisable() {
  if (sim_) sim_->Unregister();
  for (VehicleWheel& w : wheels_) w = VehicleWheel{};
  contacts_.clear();
  scrape_ = -1;
}

void VehicleController::SetCanControl(bool allowed) { canControl_ = allowed; }

void VehicleController::StartEngine() { engineRunning_ = true; }

void VehicleController::KillEngine() { engineRunning_ = false; }

float VehicleController::speed() const {
  const Rigidbody* rb = rigid();
  if (!rb) return 0.f;
  // In the car's own ground plane, as a speedometer reads it (the vertical
  // part also carries the suspension's push against gravity at rest).
  const Vec3 v = rb->velocity();
  const Vec3 up = transform().up();
  return glm::length(v - up * glm::dot(v, up)) * 3.6f;
}

float VehicleController::forwardSpeed() const {
  const Rigidbody* rb = rigid();
  return rb ? glm::dot(rb->velocity(), transform().forward()) * 3.6f : 0.f;
}

std::string VehicleController::gearLabel() const {
  if (gear_ < 0) return "R";
  if (gear_ == 0) return "N";
  return std::to_string(gear_);
}

bool VehicleController::GetGroundHit(WheelPosition w, WheelHit* hit) const {
  const VehicleWheel& wh = wheel(w);
  if (!wh.isGrounded) return false;
  if (hit) {
    hit->point = wh.contactPoint;
    hit->normal = wh.contactNormal;
    hit->sidewaysSlip = wh.sidewaysSlip;
    hit->forwardSlip = wh.forwardSlip;
    hit->force = wh.load;
    hit->surface = wh.surface;
  }
  return true;
}

int VehicleController::groundedWheelCount() const {
  int n = 0;
  for (const VehicleWheel& w : wheels_) n += w.isGrounded ? 1 : 0;
  return n;
}

GameObject* VehicleController::audioSources() const {
  Transform* t = transform().Find("All Audio Sources");
  return t ? &t->gameObject() : nullptr;
}

DriverInputs VehicleController::ReadDevices() {
  DriverInputs in;
  // Keyboard: the player's keys (WASD and space unless rebound), and the
  // arrows; none while a panel that has the keyboard shows (a result).
  const bool keys = !KeyboardPanel::AnyShown();
  const bool up = keys && KeyBindings::Held(DriveAction::Gas);
  const bool down = keys && KeyBindings::Held(DriveAction::Brake);
  const bool left = keys && KeyBindings::Held(DriveAction::Left);
  const bool right = keys && KeyBindings::Held(DriveAction::Right);
  in.gas = up ? 1.f : 0.f;
  in.brake = down ? 1.f : 0.f;
  in.steer = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
  in.handbrake = keys && KeyBindings::Held(DriveAction::Handbrake);

  const GamepadState pad = Input::gamepad();
  if (pad.connected) {
    in.gas = std::max(in.gas, pad.gas);
    in.brake = std::max(in.brake, pad.brake);
    if (in.steer == 0.f) in.steer = pad.steer;
    in.handbrake = in.handbrake || pad.handbrake;
  }

  // The scene's on-screen buttons, looked up again now and then when missing.
  MobileDriveButtons* buttons = buttons_.Get();
  if (!buttons && Time::realtimeSinceStartup() >= nextButtonsLookup_) {
    nextButtonsLookup_ = Time::realtimeSinceStartup() + 1.0;
    buttons_ = Ref<MobileDriveButtons>(FindObjectOfType<MobileDriveButtons>());
    buttons = buttons_.Get();
  }
  if (buttons && buttons->isActiveAndEnabled()) {
    const DriverInputs b = buttons->Read();
    in.gas = std::max(in.gas, b.gas);
    in.brake = std::max(in.brake, b.brake);
    if (in.steer == 0.f) in.steer = b.steer;
    in.handbrake = in.handbrake || b.handbrake;
  } else if (VehicleSettings::steeringInput() == SteeringInput::Tilt && in.steer == 0.f) {
    in.steer = std::clamp(VehicleSettings::deviceTilt() * VehicleSettings::tiltSensitivity(), -1.f, 1.f);
  }
  return in;
}

void VehicleController::FixedUpdate() {
  if (!sim_) return;
  if (!sim_->EnsureRegistered()) return;
  if (repairNow) {
    damage_ = 0.f;
    repairNow = false;
  }
  DriverInputs in;
  if (externalInputs)
    in = external_;
  else if (canControl_)
    in = ReadDevices();
  in.gas = std::clamp(std::isfinite(in.gas) ? in.gas : 0.f, 0.f, 1.f);
  in.brake = std::clamp(std::isfinite(in.brake) ? in.brake : 0.f, 0.f, 1.f);
  in.steer = std::clamp(std::isfinite(in.steer) ? in.steer : 0.f, -1.f, 1.f);
  used_ = in;
  // Hard hits of the body (a sudden change of velocity the tyres cannot make) dent it.
  impact_ = 0.f;
  if (Rigidbody* rb = rigid()) {
    const Vec3 vNow = rb->velocity();
    const float hit = glm::length(vNow - lastVelocity_);
    if (hit > 4.f) damage_ = std::min(1.f, damage_ + (hit - 4.f) / 40.f);
    // Speed lost sideways or along the ground in one step: a wall or a car,
    // where the suspension takes a landing's vertical blow.
    const Vec3 flatNow{vNow.x, 0.f, vNow.z}, flatBefore{lastVelocity_.x, 0.f, lastVelocity_.z};
    const float lost = glm::length(flatBefore) - glm::length(flatNow);
    const float flatHit = glm::length(flatNow - flatBefore);
    if (flatHit > 4.f && lost > 3.f) impact_ = flatHit;
    lastVelocity_ = vNow;
  }
  Drive(in);
  for (int i = 0; i < 4; ++i) wheels_[i] = sim_->results[i];
  NoteContacts();
}

void VehicleController::NoteContacts() {
  contacts_.clear();
  scrape_ = -1;
  const Rigidbody* rb = rigid();
  PhysicsSystem* sys = PhysicsSystem::Current();
  if (!rb || !sys) return;
  sys->GetContacts(*rb, &contacts_);
  // The side of the body: a contact pushing more sideways than up.
  const Vec3 up = transform().up();
  float fastest = kScrapeSpeed;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const ContactPoint& c = contacts_[i];
    if (!SurfaceInfoOf(c.surface).sparks || std::abs(glm::dot(c.normal, up)) > 0.7f) continue;
    if (c.slideSpeed >= fastest) {
      fastest = c.slideSpeed;
      scrape_ = static_cast<int>(i);
    }
  }
}

void VehicleController::Drive(const DriverInputs& in) {
  Rigidbody* rb = rigid();
  if (!rb) return;
  const float dt = Time::fixedDeltaTime();
  const HandlingMode mode = VehicleSettings::handlingMode();
  const Vec3 vel = rb->velocity();
  const float v = glm::dot(vel, transform().forward());  // m/s along the nose
  const float kmh = glm::length(vel) * 3.6f;
  const bool controlled = canControl_ || externalInputs;

  steerSmoothed_ = MoveTowards(steerSmoothed_, in.steer, kSteerRate * dt);
  float steer = steerSmoothed_ * MaxSteerDegrees(kmh, mode, design) * kDegToRad;
  // Counter-steer into a slide as a driver would: the front wheels turn toward
  // where the car is going (fully in drift mode, half in normal mode). In
  // normal mode the slide is measured at the rear axle: in a tight turn on
  // grip the middle of the car moves at an angle to its nose (it swings round
  // the rear axle), which is no slide.
  float slide = 0.f;  // radians between the nose and the motion
  {
    const Vec3 slideVel = mode == HandlingMode::Drift
                              ? vel
                              : rb->GetPointVelocity(transform().TransformPoint({0.f, 0.f, -0.5f * design.wheelBase}));
    const Vec3 flatV{slideVel.x, 0.f, slideVel.z};
    const Vec3 nose{transform().forward().x, 0.f, transform().forward().z};
    if (glm::length(flatV) > 3.f && glm::length(nose) > 0.1f && v > 0.f) {
      const Vec3 a = glm::normalize(nose), b = glm::normalize(flatV);
      const float beta = std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b));  // + when moving right of the nose
      slide = beta;
      const float share = mode == HandlingMode::Drift ? 1.f : (std::abs(beta) > 0.1f ? 0.5f : 0.f);
      steer = std::clamp(steer + share * beta, -0.7f, 0.7f);
    }
  }

  const float top = std::max(design.topSpeedKmh, 1.f) / 3.6f;
  const float power = std::max(design.enginePowerKw, 0.f) * 1000.f;
  auto engineForce = [&](float speed) {
    const float f = std::min(design.maxDriveForceN, power / std::max(std::abs(speed), 1.f));
    const float governor = std::clamp((top - std::abs(speed)) / (0.04f * top), 0.f, 1.f);
    return f * governor;
  };
  const float brakeTotal = 1.2f * design.mass * PhysicsSystem::kGravity;

  float drive = 0.f, brake = 0.f;
  if (in.gas > 0.f) {
    if (v < -0.5f)
      brake = in.gas * brakeTotal;
    else
      drive = in.gas * engineForce(v);
  }
  if (in.brake > 0.f) {
    if (v > 0.5f)
      brake = std::max(brake, in.brake * brakeTotal);
    else if (in.gas <= 0.f) {
      const float governor = std::clamp((kReverseTopSpeed + v) / 2.f, 0.f, 1.f);
      drive = -in.brake * 0.5f * design.maxDriveForceN * governor;
    }
  }
  if (!engineRunning_) drive = 0.f;
  // Lifting off, the engine holds the car back, harder as it slows, so a
  // coasting car comes to rest within a few seconds instead of rolling on.
  // A car sliding sideways, or set up for drifting, keeps its slide: a drift
  // is not braked off by lifting.
  if (engineRunning_ && mode == HandlingMode::Normal && in.gas <= 0.f && in.brake <= 0.f && !in.handbrake &&
      std::abs(v) > 0.3f && std::abs(slide) < 0.12f) {
    const float slow = 1.f - std::clamp(std::abs(v) / kEngineBrakeFadeSpeed, 0.f, 1.f);
    brake = std::max(brake, design.mass * (kEngineBrake + kEngineBrakeSlow * slow));
  }
  // Standing without input, or not under control: hold the car still.
  const bool park = !controlled || (in.gas <= 0.f && in.brake <= 0.f && std::abs(v) < 0.3f && !in.handbrake);

  const bool drift = mode == HandlingMode::Drift;
  const float frontMu = design.grip;
  float rearMu = design.grip * (drift ? 0.72f : 1.05f);
  if (in.handbrake && drift) rearMu *= 0.75f;

  int driven[4] = {0, 0, 0, 0};
  switch (design.drive) {
    case DriveType::FrontWheel: driven[0] = driven[1] = 1; break;
    case DriveType::RearWheel: driven[2] = driven[3] = 1; break;
    case DriveType::AllWheel: driven[0] = driven[1] = driven[2] = driven[3] = 1; break;
  }
  const int drivenCount = driven[0] + driven[1] + driven[2] + driven[3];
  float frontSteer[2];
  AckermannAngles(steer, design.wheelBase, design.track, &frontSteer[0], &frontSteer[1]);
  for (int i = 0; i < 4; ++i) {
    detail::WheelCommand& c = sim_->commands[i];
    const bool front = i < 2;
    c.steerRadians = front ? frontSteer[i] : 0.f;
    c.mu = front ? frontMu : rearMu;
    c.driveForce = driven[i] ? drive / float(drivenCount) : 0.f;
    c.brakeForce = brake * (front ? 0.3f : 0.2f);
    c.locked = park || (!front && in.handbrake);
    if (c.locked) c.driveForce = 0.f;
  }
  sim_->assist.drift = drift;
  sim_->assist.tractionControl = !drift && !in.handbrake;
  sim_->assist.gas = engineRunning_ ? in.gas : 0.f;

  // The automatic box, for the dashboard and the engine sound.
  const float fwdKmh = v * 3.6f;
  if (!engineRunning_) {
    gear_ = 0;
    rpm_ = 0.f;
  } else if (fwdKmh < -1.f || (in.brake > 0.f && v <= 0.5f && in.gas <= 0.f)) {
    gear_ = -1;
    rpm_ = kIdleRpm + (kRedlineRpm - kIdleRpm) * std::clamp(-v / kReverseTopSpeed, 0.f, 1.f);
  } else if (fwdKmh < 1.f && in.gas <= 0.f) {
    gear_ = 0;
    rpm_ = kIdleRpm;
  } else {
    const float share = std::clamp(v / top, 0.f, 1.f);
    int g = 0;
    while (g < kGears - 1 && share > kGearTop[g]) ++g;
    const float lo = g == 0 ? 0.f : kGearTop[g - 1];
    gear_ = g + 1;
    rpm_ = kIdleRpm + (kRedlineRpm - kIdleRpm) * std::clamp((share - lo) / (kGearTop[g] - lo), 0.f, 1.f);
  }
}

void VehicleController::Update() {
  PoseWheels();
  // A car the player drives has the arrows and Enter; the menus wait.
  if (canControl_ && !externalInputs && Time::timeScale() > 0.f) EventSystem::NoteDriving();
}

void VehicleController::PoseWheels() {
  if (!sim_ || !sim_->attached()) return;
  for (int i = 0; i < 4; ++i) {
    Transform* t = transform().Find(kWheelNames[i]);
    if (!t) continue;
    Vec3 p;
    Quat q;
    if (sim_->WheelPose(i, &p, &q)) t->SetPositionAndRotation(p, q);
  }
}

}  // namespace fr
