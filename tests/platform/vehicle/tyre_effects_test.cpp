// Smoke and skid marks from sliding tyres, dust off loose ground, sparks from
// scrapes and hard hits, debris from the hardest, within the quality level's
// budget, and nothing at all headless.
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
    EXPECT_LE(fx.liveParticles(), q.tyreParticles);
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

TEST_F(TyreEffectsTest, AHardHitThrowsSparksAndDebris) {
  StaticBox("Barrier", {0.f, 0.45f, 30.f}, {40.f, 0.9f, 0.6f});
  VehicleController& car = Car();
  car.rigid()->SetVelocity(kForward * (80.f / 3.6f));
  int most = 0, debris = 0;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    most = std::max(most, car.GetComponent<TyreEffects>()->sparks()->particleCount());
    debris = std::max(debris, car.GetComponent<TyreEffects>()->debris()->particleCount());
  }
  EXPECT_GT(most, 5);
  EXPECT_GT(debris, 2);
}

// Driving straight at 60 km/h: dust behind the wheels on dirt and grass, none
// on asphalt; a handbrake slide on dirt throws more dust and lays no rubber.
TEST_F(TyreEffectsTest, DustRisesOnLooseGroundOnly) {
  struct Case {
    Surface ground;
    bool dust;
  };
  for (const Case c : {Case{Surface::Asphalt, false}, Case{Surface::Dirt, true}, Case{Surface::Grass, true}}) {
    SCOPED_TRACE(SurfaceInfoOf(c.ground).name);
    FindObjectOfType<MeshCollider>()->surface = c.ground;
    QualitySettings::SetQualityLevel(0);
    VehicleController& car = Car();
    TyreEffects& fx = *car.GetComponent<TyreEffects>();
    car.SetInputs({1.f, 0.f, 0.f, false});
    int most = 0;
    for (int i = 0; i < 250; ++i) {
      Steps(1);
      most = std::max(most, fx.dust()->particleCount());
    }
    EXPECT_EQ(most > 0, c.dust) << most;
    EXPECT_EQ(fx.smoke()->particleCount(), 0);
    EXPECT_LE(fx.liveParticles(), QualityProfileFor(0).tyreParticles);
    if (c.ground == Surface::Dirt) {
      VehicleSettings::SetHandlingMode(HandlingMode::Drift);
      car.SetInputs({1.f, 0.f, -1.f, true});
      Steps(40);
      EXPECT_EQ(SkidMarks::Find().liveCount(), 0) << "no rubber on dirt";
      EXPECT_EQ(fx.smoke()->particleCount(), 0);
      EXPECT_GT(fx.dust()->particleCount(), 0);
      VehicleSettings::SetHandlingMode(HandlingMode::Normal);
    }
    Destroy(car.gameObject());
    Steps(1);
  }
}

// Sliding along a wall streams sparks from the scrape; driving beside it
// does not. (The hit on the way in may throw its own burst: only the stream
// after it counts.)
TEST_F(TyreEffectsTest, ScrapingAlongAWallStreamsSparks) {
  StaticBox("Wall", {3.f, 0.6f, 100.f}, {0.6f, 1.2f, 200.f}).GetComponent<BoxCollider>()->SetSurface(Surface::Wall);
  VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, 0.f}, QuatFromEuler({0.f, 8.f, 0.f}));
  TyreEffects& fx = *car.GetComponent<TyreEffects>();
  fx.runHeadless = true;
  car.externalInputs = true;
  car.StartEngine();
  Steps(25);
  car.rigid()->SetVelocity(car.transform().forward() * (70.f / 3.6f));
  car.SetInputs({0.6f, 0.f, 0.2f, false});  // steering into the wall
  int scraping = 0, streamed = 0;
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    if (!car.scrape()) continue;
    ++scraping;
    if (i > 40 && fx.sparks()->particleCount() > 0) ++streamed;
  }
  EXPECT_GT(scraping, 40);
  EXPECT_GT(streamed, 20);

  Destroy(car.gameObject());
  VehicleController& beside = Car();
  beside.transform().SetPosition({-20.f, 0.f, 0.f});
  beside.rigid()->SetVelocity(kForward * (70.f / 3.6f));
  for (int i = 0; i < 60; ++i) Steps(1);
  EXPECT_EQ(beside.GetComponent<TyreEffects>()->sparks()->particleCount(), 0);
}

}  // namespace
}  // namespace fr
