// The driving camera's views: the camera key cycles chase, far chase, bonnet
// and bumper; the choice is stored; the chase views widen and pull back with
// speed; look-back turns the view round.
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

class CameraViewTest : public PhysicsTest {
 protected:
  CameraViewTest() : car_(Spawn()) {}

  VehicleController& Spawn() {
    CreateFlatGround(400.f, 50.f);
    VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, 0.f}, Quat(1, 0, 0, 0));
    car.externalInputs = true;
    car.StartEngine();
    return car;
  }

  PlayerCamera& Chase() {
    GameObject& o = GameObject::Create("Chase Camera");
    o.AddComponent<Camera>().fieldOfView = 60.f;
    PlayerCamera& cam = o.AddComponent<PlayerCamera>();
    cam.SetTarget(&car_);
    return cam;
  }

  void Press(KeyCode key) {
    engine_.input().SetKey(key, true);
    Steps(1);
    engine_.input().SetKey(key, false);
    Steps(1);
  }

  VehicleController& car_;
};

TEST_F(CameraViewTest, TheKeyCyclesTheFourViewsAndTheChoiceIsKept) {
  PlayerCamera& cam = Chase();
  Steps(5);
  EXPECT_EQ(cam.view(), DrivingView::Chase);
  const DrivingView order[] = {DrivingView::FarChase, DrivingView::Bonnet, DrivingView::Bumper, DrivingView::Chase,
                               DrivingView::FarChase};
  for (DrivingView next : order) {
    Press(PlayerCamera::kCycleKey);
    EXPECT_EQ(cam.view(), next);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerCamera::kCameraViewKey, -1), static_cast<int>(next));
  }
  // A camera made later (the game started again) starts in the stored view;
  // a stored number that is no view gives the chase view.
  Destroy(cam.gameObject());
  Steps(1);
  EXPECT_EQ(Chase().view(), DrivingView::FarChase);
  PlayerPrefs::SetInt(PlayerCamera::kCameraViewKey, 9);
  EXPECT_EQ(Chase().view(), DrivingView::Chase);
}

TEST_F(CameraViewTest, ChaseViewsPullBackAndWidenWithSpeed) {
  PlayerCamera& cam = Chase();
  Camera& lens = *cam.GetComponent<Camera>();
  Steps(60);
  const float standing = glm::distance(cam.transform().position(), car_.transform().position());
  EXPECT_NEAR(lens.fieldOfView, 60.f, 0.5f);
  car_.SetInputs({1.f, 0.f, 0.f, false});
  for (int i = 0; i < 600 && car_.speed() < 150.f; ++i) Steps(1);
  Steps(100);
  const float moving = glm::distance(cam.transform().position(), car_.transform().position());
  EXPECT_GT(lens.fieldOfView, 66.f);
  EXPECT_NEAR(lens.fieldOfView, 60.f + cam.fovWiden(), 0.01f);
  EXPECT_GT(moving, standing + 0.8f);
  // Someone else's change of the field of view (the nitro) stays under the widening.
  lens.fieldOfView += 5.f;
  Steps(1);
  EXPECT_NEAR(lens.fieldOfView, 65.f + cam.fovWiden(), 0.05f);
  cam.SetEnabled(false);
  EXPECT_NEAR(lens.fieldOfView, 65.f, 0.01f);
}

TEST_F(CameraViewTest, BonnetAndBumperSitOnTheCarAndLookBackTurnsRound) {
  PlayerCamera& cam = Chase();
  for (DrivingView v : {DrivingView::Bonnet, DrivingView::Bumper}) {
    SCOPED_TRACE(static_cast<int>(v));
    cam.SetView(v);
    Steps(3);
    const Vec3 local = car_.transform().InverseTransformPoint(cam.transform().position());
    EXPECT_GT(local.z, 0.5f);  // ahead of the car's middle
    EXPECT_GT(local.y, 0.3f);
    EXPECT_LT(local.y, 2.f);
    EXPECT_GT(glm::dot(cam.transform().forward(), car_.transform().forward()), 0.99f);
    engine_.input().SetKey(PlayerCamera::kLookBackKey, true);
    Steps(1);
    EXPECT_TRUE(cam.lookingBack());
    EXPECT_LT(glm::dot(cam.transform().forward(), car_.transform().forward()), -0.99f);
    engine_.input().SetKey(PlayerCamera::kLookBackKey, false);
    Steps(1);
  }
  // In the chase view looking back puts the camera ahead of the car, facing it.
  cam.SetView(DrivingView::Chase);
  engine_.input().SetKey(PlayerCamera::kLookBackKey, true);
  Steps(30);
  EXPECT_GT(car_.transform().InverseTransformPoint(cam.transform().position()).z, 3.f);
}

}  // namespace
}  // namespace fr
