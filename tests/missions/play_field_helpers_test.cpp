/*
 * Checks the small helper components of the play field, each on an object of its own. The timed
 * ones are read shortly before and shortly after they are due, and the time scale is changed to
 * tell waits in real time from waits in game time. The fixture's car serves only as the target to
 * look at.
 */
#include "missions/check_car_is_flipped.h"
#include "missions/disable_object.h"
#include "missions/look_at_player.h"
#include "missions/object_rotation.h"
#include "missions/reenable_object.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

using PlayFieldTest = MissionTest;

TEST_F(PlayFieldTest, ReenableObjectComesBackInRealTimeWhilePaused) {
  GameObject& o = GameObject::Create("Pickup");
  o.AddComponent<ReenableObject>().timeGap = 3;
  Run(0.04);
  Time::SetTimeScale(0.f);
  o.SetActive(false);
  RunFor(2.9, kDt);
  EXPECT_FALSE(o.activeSelf());
  RunFor(0.2, kDt);
  EXPECT_TRUE(o.activeSelf());
}

TEST_F(PlayFieldTest, DisableObjectEndingDuringThePhotoResumesTheGame) {
  GameObject& flash = GameObject::Create("Flash");
  // Hidden before the component is added, so its time counts from the activation below and not
  // from the start of the scene.
  flash.SetActive(false);
  flash.AddComponent<DisableObject>().DisableTime = 3.f;
  Run(0.04);  // the scene has started
  Time::SetTimeScale(0.f);
  flash.SetActive(true);
  RunFor(2.9, kDt);
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.f);
  RunFor(0.2, kDt);
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(PlayFieldTest, DisableObjectWithDestroyRemovesTheObjectAndLeavesTheTimeScale) {
  GameObject& o = GameObject::Create("Spark");
  o.SetActive(false);
  auto& d = o.AddComponent<DisableObject>();
  d._destroy = true;
  d.DisableTime = 1.f;
  // Becomes empty when the object is destroyed, so the test can ask about it without touching the
  // object itself.
  Ref<GameObject> ref(&o);
  Run(0.04);
  Time::SetTimeScale(0.5f);
  o.SetActive(true);
  Run(1.5);  // 0.75 s of game time
  EXPECT_TRUE(ref.Get());
  // At half speed this adds 0.3 s to the 0.75 s, and 1.05 s passes the limit of 1 s.
  Run(0.6);
  EXPECT_FALSE(ref.Get());
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(PlayFieldTest, ObjectRotationTurnsAQuarterPerSecondAboutItsOwnAxis) {
  GameObject& o = GameObject::Create("Spinner");
  auto& r = o.AddComponent<ObjectRotation>();
  r.speed = 90.f;
  r.y = true;
  Run(1.0);
  EXPECT_NEAR(o.transform().eulerAngles().y, 90.f, 0.5f);
}

TEST_F(PlayFieldTest, LookAtPlayerFacesNothingForTwoSecondsThenTheChosenVehicle) {
  // Straight behind the billboard at the origin, so facing the car means a turn of 180 degrees.
  car->transform().SetPosition({0.f, 0.f, -20.f});
  GameObject& o = GameObject::Create("Billboard");
  auto& look = o.AddComponent<LookAtPlayer>();
  Run(1.96);
  EXPECT_FALSE(look.shuru);
  EXPECT_NEAR(o.transform().eulerAngles().y, 0.f, 1e-3f);
  Run(0.1);
  EXPECT_TRUE(look.shuru);
  EXPECT_EQ(look.targetPlayer.Get(), car);
  EXPECT_NEAR(o.transform().eulerAngles().y, 180.f, 0.5f);
}

}  // namespace
}  // namespace fr::test
