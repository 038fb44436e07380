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
