// The player car's sounds follow the car: the engine's note the revs, the
// squeal the slide, the wind the speed; all under the sound-effects volume.
#include <cmath>

#include "platform/audio.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

class VehicleSoundsTest : public PhysicsTest {
 protected:
  VehicleSoundsTest() {
    engine_.AddSystem(std::make_unique<AudioSystem>());
    CreateFlatGround(400.f, 50.f);
  }

  VehicleController& Car(bool sounds = true) {
    VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, 0.f}, Quat(1, 0, 0, 0));
    car.GetComponent<VehicleSounds>()->runWithoutDevice = sounds;
    car.externalInputs = true;
    car.StartEngine();
    VehicleRegistry::RegisterPlayerVehicle(car);
    Steps(25);
    return car;
  }
};

TEST_F(VehicleSoundsTest, TheEngineFollowsTheRevsAndShiftsTheWindTheSpeedTheSquealTheSlide) {
  VehicleController& car = Car();
  VehicleSounds& sounds = *car.GetComponent<VehicleSounds>();
  ASSERT_NE(sounds.engine(), nullptr);
  EXPECT_TRUE(sounds.engine()->isPlaying());
  EXPECT_EQ(sounds.engine()->clip->name(), "EngineHum");
  const float idlePitch = sounds.engine()->pitch;
  EXPECT_FALSE(sounds.wind()->isPlaying());
  EXPECT_FALSE(sounds.squeal()->isPlaying());

  // Full gas: the pitch climbs, falls back at the change into second with a
  // dip in the volume, and the wind comes up.
  car.SetInputs({1.f, 0.f, 0.f, false});
  float highest = 0.f, dropAtShift = 0.f, quietest = 1.f, loudest = 0.f;
  int gear = car.gear();
  for (int i = 0; i < 300 && car.gear() < 3; ++i) {
    const float before = sounds.engine()->pitch;
    Steps(1);
    highest = std::max(highest, sounds.engine()->pitch);
    if (car.gear() != gear && gear > 0) dropAtShift = std::max(dropAtShift, before - sounds.engine()->pitch);
    quietest = std::min(quietest, sounds.engine()->volume);
    loudest = std::max(loudest, sounds.engine()->volume);
    gear = car.gear();
  }
  EXPECT_GT(highest, idlePitch + 1.f);
  EXPECT_GT(dropAtShift, 0.3f) << "a change of gear is heard";
  EXPECT_LT(quietest, 0.5f * loudest);
  EXPECT_TRUE(sounds.wind()->isPlaying());
  EXPECT_FALSE(sounds.squeal()->isPlaying());

  // A handbrake slide squeals.
  VehicleSettings::SetHandlingMode(HandlingMode::Drift);
  car.SetInputs({1.f, 0.f, -1.f, true});
  float squeal = 0.f;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    squeal = std::max(squeal, sounds.squeal()->volume);
  }
  EXPECT_GT(squeal, 0.2f);

  // The nitro hisses while it pushes.
  sounds.nitroOn = true;
  Steps(1);
  EXPECT_TRUE(sounds.hiss()->isPlaying());
}

TEST_F(VehicleSoundsTest, EverySoundIsUnderTheEffectsVolume) {
  VehicleController& car = Car();
  VehicleSounds& sounds = *car.GetComponent<VehicleSounds>();
  Steps(1);
  const float full = sounds.engine()->volume;
  VehicleSounds::SetVolume(0.5f);
  Steps(1);
  EXPECT_NEAR(sounds.engine()->volume, 0.5f * full, 1e-4f);
  VehicleSounds::SetVolume(0.f);
  Steps(1);
  EXPECT_FALSE(sounds.engine()->isPlaying());
  VehicleSounds::SetVolume(std::nanf(""));  // ignored
  EXPECT_EQ(VehicleSounds::volume(), 0.f);
  VehicleSounds::SetVolume(3.f);
  EXPECT_EQ(VehicleSounds::volume(), 1.f);
}

// Rough ground rumbles under the tyres and the road does not; a scrape along
// a wall grinds. Both under the effects volume.
TEST_F(VehicleSoundsTest, RoughGroundRumblesAndAScrapeGrinds) {
  MeshCollider& ground = *FindObjectOfType<MeshCollider>();
  ground.surface = Surface::Asphalt;
  VehicleController& car = Car();
  VehicleSounds& sounds = *car.GetComponent<VehicleSounds>();
  car.SetInputs({1.f, 0.f, 0.f, false});
  Steps(100);
  EXPECT_FALSE(sounds.rumble()->isPlaying()) << "asphalt";
  ground.surface = Surface::Dirt;
  Steps(5);
  EXPECT_TRUE(sounds.rumble()->isPlaying());
  const float loud = sounds.rumble()->volume;
  EXPECT_GT(loud, 0.2f);
  VehicleSounds::SetVolume(0.5f);
  Steps(1);
  EXPECT_LT(sounds.rumble()->volume, 0.6f * loud);
  VehicleSounds::SetVolume(1.f);
  EXPECT_FALSE(sounds.scrape()->isPlaying());

  // Along a wall at a shallow angle.
  ground.surface = Surface::Asphalt;
  StaticBox("Wall", {3.f, 0.6f, 100.f}, {0.6f, 1.2f, 200.f});
  car.transform().SetPositionAndRotation({0.f, 0.f, 0.f}, QuatFromEuler({0.f, 8.f, 0.f}));
  car.rigid()->SetVelocity(car.transform().forward() * (70.f / 3.6f));
  car.SetInputs({0.6f, 0.f, 0.2f, false});  // steering into the wall
  bool heard = false;
  for (int i = 0; i < 120 && !heard; ++i) {
    Steps(1);
    heard = car.scrape() && sounds.scrape()->isPlaying() && sounds.scrape()->volume > 0.3f;
  }
  EXPECT_TRUE(heard) << "the scrape is heard";
}

TEST_F(VehicleSoundsTest, OnlyThePlayersCarIsHeardAndNothingIsBuiltWithoutADevice) {
  VehicleController& car = Car();
  VehicleSounds& sounds = *car.GetComponent<VehicleSounds>();
  Steps(1);
  EXPECT_TRUE(sounds.engine()->isPlaying());
  VehicleRegistry::DeRegisterPlayerVehicle();
  Steps(1);
  EXPECT_FALSE(sounds.engine()->isPlaying());

  VehicleController& quiet = Car(/*sounds=*/false);
  Steps(5);
  EXPECT_EQ(quiet.GetComponent<VehicleSounds>()->engine(), nullptr);
}

}  // namespace
}  // namespace fr
