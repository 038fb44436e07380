// The edge of the world: a car driven flat out at the barrier stays inside
// kWorldBounds, and the ground between the zones carries it on its wheels.
#include "missions/env_script.h"
#include "missions/vehicle_link.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "scenes/example/example_scene.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

using example::kWorldBounds;

class WorldEdgeTest : public EngineTest {
 protected:
  WorldEdgeTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(1.0 / 60.0);
  }
  // The player car put down at AT facing YAW, at rest.
  VehicleController* PutCar(const Vec3& at, float yaw) {
    GameObject* car = PlayerVehicleObject();
    if (!car) return nullptr;
    auto* controller = car->GetComponent<VehicleController>();
    controller->externalInputs = true;
    controller->SetInputs({});
    car->transform().SetPositionAndRotation(at, QuatFromEuler({0.f, yaw, 0.f}));
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
      body->SetVelocity(Vec3{0.f});
      body->SetAngularVelocity(Vec3{0.f});
    }
    return controller;
  }
};

TEST_F(WorldEdgeTest, ACarDrivenAtTheBarrierStaysInsideAndTheGroundBetweenZonesCarriesIt) {
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Frames(10);
  ASSERT_NE(PlayerVehicleObject(), nullptr);
  struct Case {
    const char* edge;
    Vec3 start;
    float yaw;  // towards the edge
  };
  // Each 60 m inside its edge, on ground that belongs to no zone.
  const Case cases[] = {
      {"north", {1000.f, 0.3f, kWorldBounds.maxZ - 60.f}, 0.f},
      {"east", {kWorldBounds.maxX - 60.f, 0.3f, -300.f}, 90.f},
      {"south", {600.f, 0.3f, kWorldBounds.minZ + 60.f}, 180.f},
      {"west, south of the harbour", {kWorldBounds.minX + 60.f, 0.3f, -1000.f}, 270.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    VehicleController* car = PutCar(c.start, c.yaw);
    ASSERT_NE(car, nullptr);
    Frames(40);
    EXPECT_GT(car->transform().position().y, -0.3f) << "stands on the ground";
    car->SetInputs({1.f, 0.f, 0.f, false});
    Frames(60 * 8);
    const Vec3 p = car->transform().position();
    EXPECT_TRUE(kWorldBounds.Contains(p.x, p.z)) << "got out to " << p.x << ", " << p.z;
    EXPECT_LT(kWorldBounds.DistanceToEdge(p.x, p.z), 8.f) << "reached the barrier";
    EXPECT_GT(p.y, -0.3f) << "still on the ground";
  }
}

}  // namespace
}  // namespace fr::test
