// Traffic cars far from the camera show their coarse body in place of the
// detailed one, and switch back as the camera comes near.
#include "missions/traffic_car_looks.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

class TrafficLodWindowTest : public test::WindowTest {};

bool Shows(TrafficCar& car, const char* part) {
  Transform* t = car.transform().Find(part);
  const MeshRenderer* r = t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
  return r && r->enabled();
}

TEST_F(TrafficLodWindowTest, FarCarsShowTheCoarseBodyAndNearOnesTheDetailedOne) {
  QualitySettings::SetQualityLevel(2);
  Camera& cam = MakeCamera({0.f, 1.5f, 0.f});
  GameObject& manager = GameObject::Create("TrafficManager");
  auto& lanes = manager.AddComponent<TrafficManager>();
  ASSERT_GE(lanes.lanes.AddLane({{3.f, 0.f, 0.f}, {3.f, 0.f, 400.f}}), 0);
  GameObject& spawnerObject = GameObject::Create("TrafficSpawner");
  auto& spawner = spawnerObject.AddComponent<TrafficSpawner>();
  spawner.manager = Ref<TrafficManager>(lanes);
  spawner.carCount = 0;
  spawner.looks = {{{1.8f, 1.45f, 4.3f}, {0.75f, 0.1f, 0.1f, 1.f}}};
  auto& looks = spawnerObject.AddComponent<TrafficCarLooks>();
  TrafficCar* near = spawner.SpawnCar(0, 20.f);
  TrafficCar* far = spawner.SpawnCar(0, 300.f);
  ASSERT_TRUE(near && far);
  Step(2);
  ASSERT_TRUE(looks.FarDistance() > 25.f && looks.FarDistance() < 295.f);
  EXPECT_TRUE(Shows(*near, "Body") && Shows(*near, "Glass") && Shows(*near, "TailLamps"));
  EXPECT_FALSE(Shows(*near, "FarBody") || Shows(*near, "FarDark"));
  EXPECT_TRUE(Shows(*far, "FarBody") && Shows(*far, "FarDark"));
  EXPECT_FALSE(Shows(*far, "Body") || Shows(*far, "Glass") || Shows(*far, "Chrome") || Shows(*far, "HeadLamps"));

  // The camera goes up to the far car and away from the near one.
  cam.transform().SetPosition(far->transform().position() + Vec3{-6.f, 1.5f, -10.f});
  Step(30);
  EXPECT_TRUE(Shows(*far, "Body") && !Shows(*far, "FarBody"));
  EXPECT_TRUE(Shows(*near, "FarBody") && !Shows(*near, "Body"));
  EXPECT_EQ(RenderSystem::Find()->backend().framesWithErrors(), 0);
}

}  // namespace
}  // namespace fr
