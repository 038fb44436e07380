#include "garage/showroom_turn.h"

#include <gtest/gtest.h>

#include "tests/engine_fixture.h"

namespace fr {
namespace {

class ShowroomTurnTest : public test::EngineTest {};

// A drag turns the camera that shows the parked car: the showroom camera
// while it is on, the chase camera once it is off; drags up and down turn neither.
TEST_F(ShowroomTurnTest, ADragTurnsWhicheverCameraShowsTheParkedCar) {
  auto& chase = GameObject::Create("Chase").AddComponent<PlayerCamera>();
  auto& show = GameObject::Create("Showroom").AddComponent<ShowroomCamera>();
  show.degreesPerSecond = 0.f;
  show.yaw = 350.f;
  auto& turn = GameObject::Create("Turn").AddComponent<ShowroomTurn>();
  turn.OnDrag({50.f, 0.f});
  EXPECT_NEAR(show.yaw, 10.f, 1e-3f) << "0.4 degrees a pixel, round past 360";
  turn.OnDrag({0.f, 80.f});
  EXPECT_NEAR(show.yaw, 10.f, 1e-3f);
  EXPECT_NEAR(chase.orbitYaw(), 0.f, 1e-3f);
  show.SetEnabled(false);
  turn.OnDrag({-25.f, 0.f});
  EXPECT_NEAR(show.yaw, 10.f, 1e-3f);
  EXPECT_NEAR(chase.orbitYaw(), -10.f, 1e-3f);
}

}  // namespace
}  // namespace fr
