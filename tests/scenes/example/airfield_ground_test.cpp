// The airfield's grass is one slab 2.5 km long: a car put down anywhere on it
// stands on its wheels and drives off. Laid as one box collider, the physics
// let a car sink a few spots into it, where it stood still under full
// throttle and RESET dropped it back into the same place.
#include "missions/env_script.h"
#include "missions/vehicle_link.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

class AirfieldGroundTest : public EngineTest {
 protected:
  AirfieldGroundTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(1.0 / 60.0);
  }
};

TEST_F(AirfieldGroundTest, ACarPutDownOnTheGrassBesideTheRunwayDrivesOff) {
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Frames(10);
  ASSERT_NE(EnvScript::instance.Get(), nullptr);
  EnvScript::instance.Get()->EnterZone(WorldZone::Airport);
  GameObject* car = PlayerVehicleObject();
  ASSERT_NE(car, nullptr);
  auto* controller = car->GetComponent<VehicleController>();
  ASSERT_NE(controller, nullptr);
  controller->externalInputs = true;
  // The strip between the taxiway and the runway where the attract mode's car stuck.
  for (float x = 3400.f; x < 3560.f; x += 23.f)
    for (float z : {296.f, 303.f, 307.f, 311.f, 316.f}) {
      car->transform().SetPositionAndRotation({x, 0.4f, z}, QuatFromEuler({0.f, 10.f, 0.f}));
      if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vec3{0.f});
        body->SetAngularVelocity(Vec3{0.f});
      }
      controller->SetInputs({});
      Frames(60);
      const Vec3 settled = car->transform().position();
      EXPECT_GT(settled.y, -0.2f) << "sunk into the grass at " << x << ", " << z;
      controller->SetInputs({1.f, 0.f, 0.f, false});
      Frames(120);
      EXPECT_GT(glm::length(car->transform().position() - settled), 3.f) << "stood still at " << x << ", " << z;
    }
}

}  // namespace
}  // namespace fr::test
