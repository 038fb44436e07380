/*
 * Measures how the default car handles by driving it through scripted runs on a generated test
 * ground, then prints each figure and the ones outside their limits. The report finds or creates
 * an engine, registers the ground as a scene and hands over to the measurements. Each of these
 * asks the bench for a fresh scene and car, steps the engine at a fixed rate with chosen inputs
 * and samples the car after each step. Times are therefore sums of simulated steps, not wall time.
 */
#include "harness/handling_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"

namespace fr {

namespace {

constexpr float kStep = Time::kFixedStep;
constexpr const char* kScene = scene_names::kHandlingGround;
// The ramp of the jump: 10 m long at 15 degrees, its foot 150 m down the track.
constexpr float kRampFoot = 150.f;
constexpr float kRampLength = 10.f;
constexpr float kRampSlope = 15.f;
// The nitro of the game pushes with 10 m/s^2 while the body is below 50 m/s.
constexpr float kNitroAcceleration = 10.f;
constexpr float kNitroMaxVelocity = 50.f;

// One line of the report. The verdict is set where the value is measured, since the limits differ
// per figure and may involve more than the printed value.
struct Figure {
  std::string name;
  double value;
  std::string unit;
  bool ok;
};

// Owns the current car's handle but not the engine, which must outlive it. A car reference from
// Fresh is good until the next Fresh, which loads the scene again.
class Bench {
 public:
  explicit Bench(Engine& e) : engine_(e) {}

  // A fresh ground with the default car at START facing +Z, engine running,
  // driven by the measurement.
  VehicleController& Fresh(HandlingMode mode, const Vec3& start = {0.f, 0.f, 0.f}) {
    engine_.LoadSceneNow(kScene);
    // The mode is a static setting, not part of the car, so each run states its own instead of
    // inheriting the last one's.
    VehicleSettings::SetHandlingMode(mode);
    VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), start, Quat(1.f, 0.f, 0.f, 0.f));
    car.externalInputs = true;
    car.StartEngine();
    // Must be set before the settling run, which takes its car from here.
    car_ = Ref<VehicleController>(&car);
    Run(0.5f, {});  // settle on the springs
    return car;
  }

  VehicleController* car() const { return car_.Get(); }

  // Steps for SECONDS with INPUTS; EACH runs after every step and may stop early by returning true.
  void Run(float seconds, const DriverInputs& inputs, const std::function<bool()>& each = {},
           const std::function<void()>& before = {}) {
    // Rounded, because a float quotient just under a whole number would otherwise lose a step; a
    // run of kStep seconds gives exactly one.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
      VehicleController* c = car_.Get();
      if (!c) return;
      // Inputs go in again each step and ahead of the before callback, so that callback can
      // replace them, as the jump and the bumpy road do for their cruise control.
      c->SetInputs(inputs);
      if (before) before();
      engine_.Step(kStep);
      if (each && each()) return;
    }
  }

  // Gas until SPEED km/h, then holds it with a simple cruise control for SECONDS.
  void ReachSpeed(float kmh, float holdSeconds, HandlingMode) {
    // Gives up after 30 s and goes on to the hold even if the speed was not reached, so callers
    // that depend on the entry speed have to check it.
    Run(30.f, {1.f, 0.f, 0.f, false}, [&] { return car()->speed() >= kmh; });
    const int steps = static_cast<int>(holdSeconds / kStep);
    for (int i = 0; i < steps; ++i) {
      const float s = car()->speed();
      // Full gas below the target, none at or above it. There is no braking, so any excess is lost
      // by coasting.
      Run(kStep, {s < kmh ? 1.f : 0.f, 0.f, 0.f, false});
    }
  }

 private:
  Engine& engine_;
  Ref<VehicleController> car_;
};

// 1 is level, 0 on its side, -1 on its roof. The limits used below are roughly 46 degrees for 0.7,
// 18 for 0.95, 14 for 0.97 and 8 for 0.99.
float UprightCos(const VehicleController& c) { return glm::dot(c.transform().up(), kUp); }

// A bumpy road: 8 cm swells every 6 m, 12 m wide, along Z at x = 600.
constexpr float kBumpsX = 600.f;
constexpr float kBumpsLength = 1200.f;

void BuildGround(Scene&) {
  CreateFlatGround(3000.f, 50.f);
  CreateRamp({0.f, 0.f, kRampFoot}, 0.f, kRampSlope, kRampLength, 6.f);
  GameObject& road = GameObject::Create("Bumps");
  // The field extends from its corner: 25 posts 0.5 m apart span 12 m, from x = 594 to 606, which
  // centres the road on kBumpsX.
  road.transform().SetPosition({kBumpsX - 6.f, 0.f, -kBumpsLength * 0.5f});
  auto& field = road.AddComponent<HeightFieldCollider>();
  field.cellSize = 0.5f;
  field.columns = 25;
  // One more post than cells: 1200 m at 0.5 m gives 2401 rows.
  field.rows = static_cast<int>(kBumpsLength / field.cellSize) + 1;
  // Stored row by row along Z. Height depends on the row alone, so left and right wheels rise
  // together. The added 0.08 keeps the surface from dipping below the flat ground: row 3 is 1.5 m
  // along, a quarter wave, and stands at 0.16 m; row 9 is at 0.
  for (int r = 0; r < field.rows; ++r)
    for (int c = 0; c < field.columns; ++c)
      field.heights.push_back(0.08f + 0.08f * std::sin(float(r) * field.cellSize * 6.2831853f / 6.f));
}

std::vector<Figure> Measure(Engine& engine) {
  std::vector<Figure> out;
  Bench bench(engine);
  // The order is gas first, steering third, handbrake last; negative steering is left.
  const DriverInputs gas{1.f, 0.f, 0.f, false};

  {  // 0 to 100 and 0 to 200 km/h, top speed.
    // x = -150 keeps the run clear of the ramp, which stands at x = 0 from z = 150.
    VehicleController& car = bench.Fresh(HandlingMode::Normal, {-150.f, 0.f, -2900.f});
    // -1 means not reached. It is printed as it is and fails the checks below.
    float t = 0.f, t100 = -1.f, t200 = -1.f, top = 0.f;
    bench.Run(90.f, gas, [&] {
      t += kStep;
      const float s = car.speed();
      top = std::max(top, s);
      if (t100 < 0.f && s >= 100.f) t100 = t;
      if (t200 < 0.f && s >= 200.f) t200 = t;
      // Stops short of the end of the ground. The 5800 m from the start run out before the 90 s
      // only at an average above about 232 km/h.
      return car.transform().position().z > 2900.f;
    });
    // A range, so a launch that is too quick is a miss as well.
    out.push_back({"accel_0_100", t100, "s", t100 >= 4.f && t100 <= 8.f});
    out.push_back({"accel_0_200", t200, "s", t200 > 0.f});
    out.push_back({"top_speed", top, "km/h", top >= 200.f});
  }
  {  // From a standstill: 3 s of gas straight, and 3 s of gas on full lock.
    // Turning away should cost the launch little: a tight turn is taken at
    // the speed the tyres hold, not scrubbed down to a crawl.
    float straight = 0.f, turning = 0.f;
    for (float steer : {0.f, 1.f}) {
      VehicleController& car = bench.Fresh(HandlingMode::Normal, {steer > 0.f ? 150.f : 100.f, 0.f, -2900.f});
      bench.Run(3.f, {1.f, 0.f, steer, false});
      (steer > 0.f ? turning : straight) = car.speed();
    }
    out.push_back({"launch_3s_straight", straight, "km/h", straight >= 40.f});
    // Judged against the straight launch of the same report: with 60 km/h straight, the turning
    // car needs 45.
    out.push_back({"launch_3s_full_lock", turning, "km/h", turning >= 0.75f * straight});
  }
  {  // Top speed with the nitro held.
    VehicleController& car = bench.Fresh(HandlingMode::Normal, {-150.f, 0.f, -2900.f});
    float top = 0.f, t = 0.f, t200 = -1.f;
    bench.Run(
        90.f, gas,
        [&] {
          t += kStep;
          top = std::max(top, car.speed());
          if (t200 < 0.f && car.speed() >= 200.f) t200 = t;
          return car.transform().position().z > 2900.f;
        },
        [&] {
          // Pushed in the before callback so that the coming step already includes the force. It
          // stops at 180 km/h, which leaves the last 20 km/h to 200 to the engine alone.
          Rigidbody* rb = car.rigid();
          if (rb && glm::length(rb->velocity()) < kNitroMaxVelocity)
            rb->AddForce(car.transform().forward() * kNitroAcceleration, ForceMode::Acceleration);
        });
    // The nitro pushes only below 50 m/s (180 km/h), as the game's nitro does.
    out.push_back({"accel_0_200_nitro", t200, "s", t200 > 0.f});
    out.push_back({"top_speed_nitro", top, "km/h", top >= 230.f});
  }
  {  // Drift: handbrake pulled in a left turn at 70 km/h, gas and lock held.
    VehicleController& car = bench.Fresh(HandlingMode::Drift, {300.f, 0.f, -600.f});
    bench.ReachSpeed(70.f, 1.f, HandlingMode::Drift);
    const float entry = car.speed();
    float t = 0.f, runStart = -1.f, best = 0.f, endSpeed = 0.f, minSpeed = 1e9f;
    bool upright = true;
    // Finds the longest unbroken slide of the rear right wheel, the outer one in a left turn. A
    // step at or below 0.15 ends the slide, so slides of 1.2 s and 2.5 s report 2.5, not 3.7. The
    // end speed is the speed at the last step of that longest slide.
    auto watch = [&] {
      t += kStep;
      const float s = std::abs(car.wheel(WheelPosition::RearRight).sidewaysSlip);
      if (s > 0.15f) {
        if (runStart < 0.f) runStart = t;
        if (t - runStart > best) {
          best = t - runStart;
          endSpeed = car.speed();
        }
      } else {
        runStart = -1.f;
      }
      minSpeed = std::min(minSpeed, car.speed());
      upright = upright && UprightCos(car) > 0.7f;
      return false;
    };
    // Both runs share one watcher, so a slide begun under the handbrake keeps counting after its
    // release.
    bench.Run(0.6f, {1.f, 0.f, -1.f, true}, watch);
    bench.Run(4.4f, {1.f, 0.f, -1.f, false}, watch);
    out.push_back({"drift_entry_speed", entry, "km/h", entry >= 60.f});
    out.push_back({"drift_rear_right_slip_time", best, "s", best >= 2.f});
    out.push_back({"drift_speed_at_end", endSpeed, "km/h", endSpeed >= 25.f && upright});
  }
  {  // Normal mode: full lock at 80 km/h for 2 s, then straight.
    VehicleController& car = bench.Fresh(HandlingMode::Normal, {-300.f, 0.f, -600.f});
    bench.ReachSpeed(80.f, 1.f, HandlingMode::Normal);
    float maxSlipInTurn = 0.f;
    bench.Run(2.f, {0.5f, 0.f, 1.f, false}, [&] {
      for (const VehicleWheel& w : car.wheels()) maxSlipInTurn = std::max(maxSlipInTurn, std::abs(w.sidewaysSlip));
      return false;
    });
    // Time restarts as the wheel is straightened. The result is the last moment any wheel slid: 0
    // if none did, 0.6 if the sliding stopped after 0.6 s.
    float t = 0.f, lastSliding = 0.f;
    bench.Run(4.f, {0.5f, 0.f, 0.f, false}, [&] {
      t += kStep;
      for (const VehicleWheel& w : car.wheels())
        if (std::abs(w.sidewaysSlip) > 0.15f) lastSliding = t;
      return false;
    });
    // Reported for information; it has no limit.
    out.push_back({"grip_turn_max_slip", maxSlipInTurn, "ratio", true});
    out.push_back({"grip_slide_after_turn", lastSliding, "s", lastSliding <= 1.f && UprightCos(car) > 0.9f});
  }
  {  // The jump: 120 km/h onto a 10 m, 15 degree ramp.
    VehicleController& car = bench.Fresh(HandlingMode::Normal, {0.f, 0.f, kRampFoot - 60.f});
    // Set directly, as 60 m is too short a run-up to rely on the engine; 120 km/h is 33.3 m/s,
    // about 1.8 s to the ramp's foot.
    if (Rigidbody* rb = car.rigid()) rb->SetVelocity(kForward * (120.f / 3.6f));
    // The length is taken along the slope, so the top is at 150 + 10 * cos 15, about z = 159.7.
    const float rampTop = kRampFoot + kRampLength * std::cos(kRampSlope * 0.017453292f);
    float takeoffZ = -1.f, landZ = -1.f, landT = -1.f, t = 0.f, maxTiltAfter = 0.f, speedAtRamp = 0.f;
    bool airborne = false;
    bench.Run(
        8.f, {},
        [&] {
          t += kStep;
          const float z = car.transform().position().z;
          const int grounded = car.groundedWheelCount();
          if (takeoffZ < 0.f && z > kRampFoot - 3.f && speedAtRamp == 0.f) speedAtRamp = car.speed();
          // All wheels must be off within 3 m of the top or beyond it, so a hop at the ramp's foot
          // is not taken for the jump.
          if (takeoffZ < 0.f && z > rampTop - 3.f && grounded == 0) {
            takeoffZ = z;
            airborne = true;
          }
          // A wheel brushing the ramp itself is not a landing; contact has to come past its top.
          if (airborne && landZ < 0.f && grounded > 0 && z > rampTop) {
            landZ = z;
            landT = t;
          }
          // Follows the worst tilt for 2 s after touchdown. The clamp is needed because rounding
          // can push the cosine just over 1, where acos gives NaN.
          if (landT > 0.f && t - landT < 2.f)
            maxTiltAfter = std::max(maxTiltAfter, std::acos(std::clamp(UprightCos(car), -1.f, 1.f)) * 57.29578f);
          return landT > 0.f && t - landT > 2.f;
        },
        [&] {
          // Hold 120 km/h up to the ramp.
          if (takeoffZ < 0.f)
            car.SetInputs({car.speed() < 120.f ? 1.f : 0.f, 0.f, 0.f, false});
          else
            car.SetInputs({});
        });
    // Read once the run has ended, normally 2 s after touchdown, so a car that lands and then
    // rolls over fails.
    const bool landed = landT > 0.f && car.groundedWheelCount() == 4 && UprightCos(car) > 0.95f;
    // Drivable afterwards: 3 s of gas and a lane change.
    const float before = car.speed();
    bench.Run(1.5f, {1.f, 0.f, 0.3f, false});
    bench.Run(1.5f, {1.f, 0.f, -0.3f, false});
    const bool drivable = car.groundedWheelCount() >= 3 && UprightCos(car) > 0.95f && car.speed() > 60.f;
    out.push_back({"jump_ramp_speed", speedAtRamp, "km/h", speedAtRamp >= 115.f});
    // Without a landing landZ stays -1, which prints a length of 0 and misses.
    out.push_back({"jump_length", landZ > 0.f ? landZ - takeoffZ : 0.f, "m", landZ > takeoffZ});
    out.push_back({"jump_max_tilt_after_landing", maxTiltAfter, "deg", maxTiltAfter < 30.f});
    out.push_back({"jump_landed_on_wheels", landed ? 1.0 : 0.0, "bool", landed});
    out.push_back({"jump_speed_after_landing", before, "km/h", before > 60.f});
    out.push_back({"jump_drivable_after", drivable ? 1.0 : 0.0, "bool", drivable});
  }
  {  // 200 km/h over the bumpy road: the wheels keep to it, the body rides on.
    VehicleController& car = bench.Fresh(HandlingMode::Normal, {kBumpsX, 0.f, -kBumpsLength * 0.5f - 40.f});
    if (Rigidbody* rb = car.rigid()) rb->SetVelocity(kForward * (200.f / 3.6f));
    int wheelSteps = 0, inContact = 0, bottomed = 0;
    float minSpeed = 1e9f;
    bool upright = true;
    bench.Run(
        9.f, {},
        [&] {
          // Skips the approach and the first 5 m, so the step onto the road does not count. At 200
          // km/h the 9 s limit comes before the far end, after about 500 m.
          if (car.transform().position().z < -kBumpsLength * 0.5f + 5.f) return false;  // not on it yet
          for (const VehicleWheel& w : car.wheels()) {
            ++wheelSteps;
            inContact += w.isGrounded ? 1 : 0;
            bottomed += w.suspensionCompression >= 0.999f ? 1 : 0;
          }
          minSpeed = std::min(minSpeed, car.speed());
          upright = upright && UprightCos(car) > 0.97f;
          return car.transform().position().z > kBumpsLength * 0.5f - 10.f;
        },
        [&] {
          car.SetInputs({car.speed() < 200.f ? 1.f : 0.f, 0.f, 0.f, false});
        });
    // With no samples the shares become 0 and 1, the failing ends of both limits, instead of
    // dividing by zero.
    const float contact = wheelSteps ? float(inContact) / float(wheelSteps) : 0.f;
    const float bottom = wheelSteps ? float(bottomed) / float(wheelSteps) : 1.f;
    out.push_back({"bumps_200_wheel_contact", contact, "share", contact >= 0.85f});
    out.push_back({"bumps_200_bottomed_out", bottom, "share", bottom <= 0.02f});
    out.push_back({"bumps_200_min_speed", minSpeed, "km/h", minSpeed >= 160.f && upright});
  }
  {  // 250 km/h on a straight, no input.
    VehicleController& car = bench.Fresh(HandlingMode::Normal, {-600.f, 0.f, -1400.f});
    if (Rigidbody* rb = car.rigid()) rb->SetVelocity(kForward * (250.f / 3.6f));
    const Vec3 start = car.transform().position();
    const float yaw0 = car.transform().eulerAngles().y;
    float maxLateral = 0.f;
    bench.Run(5.f, {}, [&] {
      // The car faces +Z, so a change in x is sideways drift; the largest is kept, as the car
      // could wander back.
      maxLateral = std::max(maxLateral, std::abs(car.transform().position().x - start.x));
      return false;
    });
    // Wraps the difference into -180 to 180: from 0.1 to 359.8 degrees is a turn of -0.3, not
    // 359.7.
    float yaw = std::remainder(car.transform().eulerAngles().y - yaw0, 360.f);
    out.push_back({"straight_250_lateral_drift", maxLateral, "m", maxLateral < 0.5f});
    out.push_back({"straight_250_heading_change", std::abs(yaw), "deg", std::abs(yaw) < 1.f});
    out.push_back({"straight_250_upright", UprightCos(car) > 0.99f ? 1.0 : 0.0, "bool", UprightCos(car) > 0.99f});
  }
  return out;
}

}  // namespace

int RunHandlingReport(std::ostream& out) {
  // Keeps an engine created here alive until the report is done; an engine already running is
  // borrowed and left in place.
  std::unique_ptr<Engine> own;
  Engine* engine = Engine::Current();
  if (!engine) {
    EngineConfig c;
    c.inMemoryPrefs = true;
    c.logToStderr = false;
    c.logToFile = false;
    c.headless = true;
    own = std::make_unique<Engine>(std::move(c));
    engine = own.get();
  }
  // The bench steps the engine itself, one fixed step at a time, which calls for a clock that does
  // not run by itself.
  if (!engine->manualClock()) {
    out << "handling-report needs a headless engine on the manual clock\n";
    return 2;
  }
  // Added only if absent, so a borrowed engine does not get a second one.
  if (!engine->GetSystem<PhysicsSystem>()) engine->AddSystem(std::make_unique<PhysicsSystem>());
  // Has to precede the measurements, which load the scene by this name.
  SceneManager::RegisterScene(kScene, BuildGround);
  const std::vector<Figure> figures = Measure(*engine);
  bool all = true;
  for (const Figure& f : figures) {
    char value[32];
    std::snprintf(value, sizeof value, "%.3f", f.value);
    out << f.name << " " << value << " " << f.unit << "\n";
    // The verdict was made on the unrounded value: 8.0004 s prints as 8.000 and still misses a
    // limit of 8.
    all = all && f.ok;
  }
  for (const Figure& f : figures)
    if (!f.ok) out << "# missed: " << f.name << "\n";
  out.flush();
  return all ? 0 : 1;
}

}  // namespace fr
