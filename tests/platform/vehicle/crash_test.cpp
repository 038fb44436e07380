// Crashes that behave: a car bounces off a barrier head-on and slides along
// it at a glancing angle, never stopping dead.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

constexpr float kBarrierZ = 40.f;

class CrashTest : public PhysicsTest {
 protected:
  CrashTest() { CreateFlatGround(300.f, 50.f); }

  // A concrete barrier 0.9 m tall across the track at kBarrierZ.
  static GameObject& Barrier() { return StaticBox("Barrier", {0.f, 0.45f, kBarrierZ + 0.3f}, {200.f, 0.9f, 0.6f}); }

  // The car at speed KMH, heading ANGLE degrees off straight at the barrier
  // 10 m short of it.
  VehicleController& Moving(float kmh, float angle) {
    const float rad = angle * 0.017453292f;
    VehicleController& car =
        SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, kBarrierZ - 12.f}, QuatFromEuler({0.f, angle, 0.f}));
    car.externalInputs = true;
    car.StartEngine();
    Steps(25);
    car.rigid()->SetVelocity(Vec3{std::sin(rad), 0.f, std::cos(rad)} * (kmh / 3.6f));
    return car;
  }
};

TEST_F(CrashTest, HeadOnAt80BouncesBackWithAnImpact) {
  Barrier();
  VehicleController& car = Moving(80.f, 0.f);
  car.SetInputs({1.f, 0.f, 0.f, false});  // the gas stays down
  float mostBack = 0.f, impact = 0.f;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    mostBack = std::min(mostBack, car.forwardSpeed());
    impact = std::max(impact, car.lastImpact());
  }
  EXPECT_LT(mostBack, -10.f) << "the car should come back off the barrier";
  EXPECT_GT(mostBack, -45.f) << "but not faster than a real bounce";
  EXPECT_GT(impact, 15.f);
  EXPECT_LT(car.transform().position().z, kBarrierZ);  // it never went through
}

TEST_F(CrashTest, GlancingHitSlidesAlongTheBarrier) {
  Barrier();
  VehicleController& car = Moving(80.f, 65.f);  // 25 degrees off the barrier's line
  car.SetInputs({1.f, 0.f, 0.f, false});
  float slowest = 1e9f;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    slowest = std::min(slowest, car.speed());
  }
  EXPECT_GT(slowest, 35.f) << "a scrape along a wall keeps the car going";
  EXPECT_LT(car.transform().position().z, kBarrierZ);
}

TEST_F(CrashTest, CarsBounceApart) {
  VehicleController& parked = SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, kBarrierZ}, Quat(1, 0, 0, 0));
  VehicleController& car = Moving(60.f, 0.f);
  car.SetInputs({});
  float parkedTop = 0.f, carLowest = 1e9f;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    parkedTop = std::max(parkedTop, parked.speed());
    carLowest = std::min(carLowest, car.forwardSpeed());
  }
  // Equal masses: the struck car takes more than half the speed (the bounce),
  // the striking one keeps less than half of it.
  EXPECT_GT(parkedTop, 33.f);
  EXPECT_LT(carLowest, 27.f);
}

}  // namespace
}  // namespace fr
