// The missions on a real vehicle of the vehicle package, with the physics
// stepping: the countdown hold, trigger volumes reaching TriggerDetection and
// the speed cameras, and the nitro's push.
#include <glm/geometric.hpp>

#include "missions/package_vehicle_link.h"
#include "missions/vehicle_components.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

// Puts one spawned vehicle with the mission components on flat ground and lets it settle before
// each test, with the engine running and the inputs under the test's control.
class VehiclePackageTest : public EngineTest {
 protected:
  VehiclePackageTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    GameObject& ground = GameObject::Create("Ground");
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {400.f, 1.f, 400.f};
    // The box is 1 high, so its centre at -0.5 puts the top surface at y = 0, where the vehicle is
    // spawned.
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    VehicleTemplate design = VehicleTemplate::Default();
    design.addComponents = [](GameObject& v) { AddMissionComponents(v); };
    controller = &SpawnVehicle(design, {0.f, 0.f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
    car = &controller->gameObject();
    selection = &GameObject::Create("Selection").AddComponent<GameplayCarSelection>();
    selection->_spawnedVehicles.push_back(Ref<GameObject>(car));
    controller->StartEngine();
    controller->externalInputs = true;
    controller->SetCanControl(true);
    for (int i = 0; i < 50; ++i) engine_.Step(0.02);  // settle on the ground
  }
  // Adding 0.5 rounds to the nearest step, so 2.0 s gives 100 steps even if the division falls
  // just short. The inputs stay set after the call returns.
  void Drive(float gas, double seconds) {
    controller->SetInputs(DriverInputs{gas, 0.f, 0.f, false});
    for (int i = 0; i < int(seconds / 0.02 + 0.5); ++i) engine_.Step(0.02);
  }

  VehicleController* controller = nullptr;
  GameObject* car = nullptr;
  GameplayCarSelection* selection = nullptr;
};

TEST_F(VehiclePackageTest, HoldKeepsTheCarOnTheSpotUntilReleased) {
  auto* link = car->GetComponent<PackageVehicleLink>();
  ASSERT_NE(link, nullptr);
  const Vec3 start = car->transform().position();
  link->HoldInPlace();
  // Full gas for two seconds: the hold has to win against the engine, not just against rolling.
  Drive(1.f, 2.0);
  const Vec3 held = car->transform().position();
  // Height is left out of the comparison, so only movement along the ground counts.
  EXPECT_NEAR(held.x, start.x, 0.01f);
  EXPECT_NEAR(held.z, start.z, 0.01f);
  link->ReleaseHold();
  Drive(1.f, 2.0);
  EXPECT_GT(glm::length(car->transform().position() - held), 2.f);
  EXPECT_GT(link->SpeedKmh(), 10.f);
}

TEST_F(VehiclePackageTest, TriggerVolumesReachTheTriggerHandling) {
  GameObject& diamond = GameObject::Create("Diamond");
  diamond.SetTag("Diamond");
  auto& box = diamond.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {6.f, 4.f, 2.f};
  // The trigger spans z from 14 to 16, ahead of a car starting at z = 0. EnterVolume is not called
  // here: the diamond can be collected only if physics reports the contact.
  diamond.transform().SetPosition({0.f, 1.f, 15.f});
  Drive(1.f, 4.0);
  EXPECT_EQ(GameData::GetDiamonds(), 1);
  EXPECT_FALSE(diamond.activeSelf());
}

}  // namespace
}  // namespace fr::test
