// Smoke and skid marks from sliding tyres, sparks from hard hits, within the
// quality level's budget, and nothing at all headless.
#include <algorithm>

#include "platform/render.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

class TyreEffectsTest : public PhysicsTest {
 protected:
  TyreEffectsTest() {
    engine_.AddSystem(std::make_unique<RenderSystem>());
    CreateFlatGround(300.f, 50.f);
  }

  VehicleController& Car(bool effects = true) {
    VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, 0.f}, Quat(1, 0, 0, 0));
    car.GetComponent<TyreEffects>()->runHeadless = effects;
    car.externalInputs = true;
    car.StartEngine();
    Steps(25);
    return car;
  }

  // Up to 60 km/h, then a handbrake turn in drift mode for SECONDS.
  void HandbrakeSlide(VehicleController& car, float seconds) {
    car.SetInputs({1.f, 0.f, 0.f, false});
    for (int i = 0; i < 400 && car.speed() < 60.f; ++i) Steps(1);
    VehicleSettings::SetHandlingMode(HandlingMode::Drift);
    car.SetInputs({1.f, 0.f, -1.f, true});
    Steps(static_cast<int>(seconds / Time::kFixedStep));
  }
};

TEST_F(TyreEffectsTest, AHandbrakeSlideSmokesAndMarksWithinEachLevelsBudget) {
  for (int level = 0; level <= 2; ++level) {
    SCOPED_TRACE(level);
    QualitySettings::SetQualityLevel(level);
    VehicleController& car = Car();
    Steps(50);  // driving straight on: nothing
    TyreEffects& fx = *car.GetComponent<TyreEffects>();
    ASSERT_NE(fx.smoke(), nullptr);
    EXPECT_EQ(fx.smoke()->particleCount(), 0);
    EXPECT_EQ(SkidMarks::Find().liveCount(), 0);

    int mostSmoke = 0;
    car.SetInputs({1.f, 0.f, 0.f, false});
    for (int i = 0; i < 400 && car.speed() < 60.f; ++i) Steps(1);
    VehicleSettings::SetHandlingMode(HandlingMode::Drift);
    car.SetInputs({1.f, 0.f, -1.f, true});
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      mostSmoke = std::max(mostSmoke, fx.smoke()->particleCount());
    }
    const QualityProfile q = QualityProfileFor(level);
    EXPECT_GT(mostSmoke, 0);
    EXPECT_LE(fx.smoke()->particleCount() + fx.sparks()->particleCount(), q.tyreParticles);
    EXPECT_GT(SkidMarks::Find().liveCount(), 4);
    EXPECT_LE(SkidMarks::Find().liveCount(), q.skidMarkSegments);

    VehicleSettings::SetHandlingMode(HandlingMode::Normal);
    Destroy(car.gameObject());
    Destroy(SkidMarks::Find().gameObject());
    Steps(1);
  }
}

TEST_F(TyreEffectsTest, HeadlessBuildsNothing) {
  VehicleController& car = Car(/*effects=*/false);
  HandbrakeSlide(car, 1.f);
  EXPECT_EQ(car.GetComponent<TyreEffects>()->smoke(), nullptr);
  EXPECT_EQ(FindObjectOfType<SkidMarks>(), nullptr);
}

TEST_F(TyreEffectsTest, AHardHitThrowsSparks) {
  StaticBox("Barrier", {0.f, 0.45f, 30.f}, {40.f, 0.9f, 0.6f});
  VehicleController& car = Car();
  car.rigid()->SetVelocity(kForward * (80.f / 3.6f));
  int most = 0;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    most = std::max(most, car.GetComponent<TyreEffects>()->sparks()->particleCount());
  }
  EXPECT_GT(most, 5);
}

}  // namespace
}  // namespace fr
