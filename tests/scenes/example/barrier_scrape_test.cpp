// A car pushed along the world's barriers at a shallow angle scrapes along
// them, throwing sparks from the contact, and keeps most of its speed: no
// barrier stops it dead or throws it off.
#include "missions/vehicle_link.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "scenes/example/example_scene.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

using example::kWorldBounds;

class BarrierScrapeTest : public EngineTest {
 protected:
  BarrierScrapeTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(1.0 / 60.0);
  }
};

TEST_F(BarrierScrapeTest, ACarSlidesOnAlongEachBarrier) {
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Frames(10);
  GameObject* object = PlayerVehicleObject();
  ASSERT_NE(object, nullptr);
  VehicleController& car = *object->GetComponent<VehicleController>();
  car.externalInputs = true;
  struct Case {
    const char* barrier;
    Vec3 start;
    float yaw;  // a few degrees into the barrier
    Vec3 along;
  };
  const Case cases[] = {
      {"the highway's median", {620.f, 0.3f, 1.35f}, 93.f, kRight},
      {"the world's edge", {1000.f, 0.3f, kWorldBounds.maxZ - 1.6f}, 87.f, kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.barrier);
    car.transform().SetPositionAndRotation(c.start, QuatFromEuler({0.f, c.yaw, 0.f}));
    car.rigid()->SetAngularVelocity(Vec3{0.f});
    car.rigid()->SetVelocity(c.along * (70.f / 3.6f));
    car.SetInputs({0.6f, 0.f, 0.f, false});
    int scraping = 0;
    float slowest = 1e9f;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      if (const ContactPoint* s = car.scrape()) {
        ++scraping;
        EXPECT_TRUE(SurfaceInfoOf(s->surface).sparks) << SurfaceInfoOf(s->surface).name;
      }
      if (i > 10) slowest = std::min(slowest, car.speed());
    }
    EXPECT_GT(scraping, 30) << "it scraped along";
    EXPECT_GT(slowest, 45.f) << "and was not stopped dead";
  }
}

}  // namespace
}  // namespace fr::test
