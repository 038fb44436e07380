/*
 * Drives the orbit camera with simulated pointer, wheel and key input and checks the angles and
 * distances it ends up with. Input is set first and a Step then lets the camera read it, so most
 * checks compare the camera's wanted values with the transform that follows them. Other tests
 * cover idle circling, the target it makes for itself, presses that belong to the interface, the
 * separate drag surface and the field of view on narrow screens.
 */
#include <cmath>

#include "garage/camera_rotate.h"
#include "garage/tarn_ui_drag.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// The garage's orbit camera: 8 m from a target at the origin, yaw 30, pitch 10.
class OrbitTest : public test::EngineTest {
 protected:
  // The UI system is needed for presses to land on buttons, and the empty scene gives each test a
  // clean start.
  OrbitTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("Orbit", [](Scene&) {});
    engine_.LoadSceneNow("Orbit");
  }
  CameraRotate& MakeCamera(bool withTarget = true) {
    GameObject& cam = GameObject::Create("OrbitCamera");
    const Quat view = QuatFromEuler({10.f, 30.f, 0.f});
    // Steps back 8 m against the view direction, so the origin lies exactly ahead and Distance can
    // measure from there.
    cam.transform().SetPositionAndRotation(-(view * kForward) * 8.f, view);
    auto& orbit = cam.AddComponent<CameraRotate>();
    if (withTarget) orbit.targetObject = Ref<GameObject>(GameObject::Create("Target"));
    orbit.averageDistance = 8.f;
    return orbit;
  }
  // The camera's heading and pitch (down positive), degrees.
  static float Yaw(const CameraRotate& c) {
    // Yaw 0 looks along +z: a forward of (0.5, 0, 0.866) gives 30. The result stays within -180 to
    // 180, while xDeg can keep growing.
    const Vec3 f = c.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  static float Pitch(const CameraRotate& c) { return glm::degrees(-std::asin(c.transform().forward().y)); }
  static float Distance(const CameraRotate& c) { return glm::length(c.transform().position()); }
  InputState& in() { return engine_.input(); }
};

TEST_F(OrbitTest, ALongDragNeverTakesThePitchPastItsLimits) {
  CameraRotate& cam = MakeCamera();
  Step();
  in().SetPointerPosition({640.f, 360.f});  // the open view: no interface here
  in().SetPointerButton(0, true);
  // The second pass starts at one limit and has to cross the whole range to the other, so both
  // ends are reached.
  for (float dy : {-400.f, 400.f}) {
    for (int i = 0; i < 150; ++i) {
      in().AddPointerDelta({30.f, dy});
      Step();
      ASSERT_LE(cam.yDeg(), 80.f);
      ASSERT_GE(cam.yDeg(), -80.f);
    }
    EXPECT_NEAR(std::abs(Pitch(cam)), 80.f, 0.5f) << dy;
  }
  EXPECT_GT(cam.xDeg(), 30.f + 100.f) << "sideways drags turn the yaw";
}

TEST_F(OrbitTest, HeavyScrollingKeepsTheDistanceBetweenItsLimits) {
  CameraRotate& cam = MakeCamera();
  Step();
  struct Case {
    float notches;
    float limit;
  };
  for (const Case& c : {Case{40.f, 0.6f}, Case{-40.f, 20.f}}) {
    for (int i = 0; i < 300; ++i) {
      in().AddScroll(c.notches);
      Step();
      ASSERT_GE(cam.desiredDistance(), 0.6f);
      ASSERT_LE(cam.desiredDistance(), 20.f);
    }
    EXPECT_FLOAT_EQ(cam.desiredDistance(), c.limit);
    // The wanted distance is checked on every step, the real one only after 300, because the
    // camera may trail behind it.
    EXPECT_NEAR(Distance(cam), c.limit, 0.05f);
  }
}

TEST_F(OrbitTest, TheModifierZoomChangesTheDistanceOnly) {
  CameraRotate& cam = MakeCamera();
  // Stops idle circling, so any turn seen later must come from the drag.
  cam.rotateOnOff = 0.f;
  Step(5);
  const Quat before = cam.transform().rotation();
  in().SetPointerButton(2, true);
  in().SetKey(KeyCode::LeftAlt, true);
  in().SetKey(KeyCode::LeftControl, true);
  // The 200 sideways would turn the view in an ordinary drag; it is there to show that zooming
  // ignores it.
  in().AddPointerDelta({200.f, -40.f});  // Mouse Y -4: farther, by 8 x 0.02 x 40 x 0.125 x 4 = 6.4 m
  Step();
  // From 8 m to 11.2 m, 3.2 m farther. The absolute dot product below is used because a quaternion
  // and its negative are the same rotation.
  EXPECT_NEAR(cam.desiredDistance(), 8.f * (1.f + 0.4f), 1e-3);
  EXPECT_NEAR(std::abs(glm::dot(before, cam.transform().rotation())), 1.f, 1e-5) << "no turn in that frame";
}

TEST_F(OrbitTest, IdleTheCameraCirclesOnlyWhenAllowedAndSpeedsUp) {
  struct Case {
    float rotateOnOff;
    bool turns;
  };
  for (const Case& c : {Case{1.f, true}, Case{0.f, false}, Case{-1.f, false}}) {
    SCOPED_TRACE(c.rotateOnOff);
    SceneManager::RegisterScene("Idle" + std::to_string(c.rotateOnOff), [](Scene&) {});
    engine_.LoadSceneNow("Idle" + std::to_string(c.rotateOnOff));
    CameraRotate& cam = MakeCamera();
    cam.rotateOnOff = c.rotateOnOff;
    Step(45);
    EXPECT_FLOAT_EQ(cam.xDeg(), 30.f) << "not before the idle delay";
    Step(400);
    const float early = cam.xDeg();
    // One single step is measured early and another 400 steps later; comparing the two shows the
    // speed growing, which the total angle would not.
    Step(1);
    const float stepEarly = cam.xDeg() - early;
    Step(400);
    const float late = cam.xDeg();
    Step(1);
    const float stepLate = cam.xDeg() - late;
    if (c.turns) {
      EXPECT_GT(early, 30.f);
      EXPECT_GT(stepLate, stepEarly * 2.f) << "the ramp";
      EXPECT_LE(stepLate, cam.xSpeed * 0.001f + 1e-5f);
      EXPECT_GT(Yaw(cam), 31.f) << "the camera itself turns";
    } else {
      EXPECT_FLOAT_EQ(late, 30.f);
      EXPECT_NEAR(Yaw(cam), 30.f, 0.01f);
    }
  }
}

TEST_F(OrbitTest, WithoutATargetTheCameraMakesCamTargetAtItsStartingDistance) {
  GameObject& cam = GameObject::Create("Lonely Camera");
  cam.transform().SetPositionAndRotation({1.f, 2.f, 3.f}, QuatFromEuler({0.f, 90.f, 0.f}));
  auto& orbit = cam.AddComponent<CameraRotate>();
  // Read without a Step, so the target must exist as soon as the component is added. Yaw 90 looks
  // along +x, which puts it at (1 + 5, 2, 3).
  GameObject* target = orbit.targetObject.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "Cam Target");
  EXPECT_NEAR(glm::distance(target->transform().position(), Vec3{6.f, 2.f, 3.f}), 0.f, 1e-4) << "5 m ahead";
  cam.SetActive(false);
  cam.SetActive(true);
  EXPECT_EQ(orbit.targetObject.Get(), target) << "switching the camera on again keeps its target";
}

TEST_F(OrbitTest, APressThatStartsOnAButtonNeverTurnsTheView) {
  CameraRotate& cam = MakeCamera();
  cam.rotateOnOff = 0.f;
  Transform* canvas = &kit::AddCanvas("Canvas", 0).transform();
  kit::AddButton(canvas, "Button", kit::At(kit::BottomLeft, {100.f, 100.f}, {100.f, 100.f}), "B");
  Step();
  in().SetPointerPosition({100.f, 100.f});
  in().SetPointerButton(0, true);
  Step();
  in().SetPointerPosition({640.f, 360.f});  // slides off the button, still held
  for (int i = 0; i < 30; ++i) {
    in().AddPointerDelta({40.f, 20.f});
    Step();
  }
  EXPECT_FLOAT_EQ(cam.xDeg(), 30.f);
  EXPECT_NEAR(Yaw(cam), 30.f, 0.01f);
  // The release gets a Step of its own; otherwise the next press would look like the old one still
  // being held.
  in().SetPointerButton(0, false);
  Step();
  in().SetPointerButton(0, true);  // a new press in the open view does turn it
  in().AddPointerDelta({40.f, 0.f});
  Step();
  EXPECT_GT(cam.xDeg(), 30.f);
}

TEST_F(OrbitTest, TheDragSurfaceTurnsTheSameCameraWhichStaysWhereItWasLeft) {
  CameraRotate& cam = MakeCamera();
  cam.rotateOnOff = 0.f;
  auto& drag = GameObject::Create("Rig").AddComponent<Tarn_UIDrag>();
  drag.RotationCamera = Ref<GameObject>(cam.gameObject());
  drag.xSpeed = drag.ySpeed = 20.f;
  Step();
  for (int i = 0; i < 60; ++i) {
    drag.OnDrag({10.f, 0.f});  // 4 degrees of yaw an event
    EXPECT_TRUE(cam.isPressing);
    Step();
  }
  drag.OnEndDrag();
  EXPECT_FALSE(cam.isPressing);
  EXPECT_NEAR(drag.xDeg(), 30.f + 240.f, 1e-3) << "carries on from the camera's own yaw";
  Step(200);
  // 30 + 240 is 270, but Yaw reports that heading as -90; remainder takes out the full turn before
  // comparing.
  EXPECT_NEAR(std::remainder(Yaw(cam) - (30.f + 240.f), 360.f), 0.f, 0.5f) << "no swing back";

  // The pitch limit holds from the event after the one that crossed it.
  drag.OnDrag({0.f, -500.f});
  EXPECT_FLOAT_EQ(drag.yDeg(), 80.f);
}

// The view keeps its width on screens narrower than 16:9 and its height on
// wider ones, whatever shape the window is.
TEST_F(OrbitTest, ANarrowScreenWidensTheViewSoItKeepsItsWidth) {
  CameraRotate& cam = MakeCamera();
  auto& lens = cam.gameObject().AddComponent<Camera>();
  lens.fieldOfView = 50.f;
  cam.fieldOfView = 50.f;
  // Half the view's width at a distance of 1. For 50 degrees at 16:9 it is about 0.829, so a 4:3
  // screen needs about 63.7 degrees to show the same width.
  const auto halfWidth = [](float fov, float aspect) { return std::tan(glm::radians(fov) * 0.5f) * aspect; };
  struct Case {
    int w, h;
    bool widened;
  };
  for (const Case c : {Case{1280, 720, false}, Case{2560, 1080, false}, Case{1024, 768, true}, Case{720, 1280, true},
                       Case{1, 1, true}}) {
    Screen::SetSize(c.w, c.h);
    Step();
    const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
    if (c.widened) {
      EXPECT_GT(lens.fieldOfView, 50.f) << c.w << "x" << c.h;
      EXPECT_NEAR(halfWidth(lens.fieldOfView, aspect), halfWidth(50.f, 16.f / 9.f), 1e-3) << c.w << "x" << c.h;
    } else {
      EXPECT_FLOAT_EQ(lens.fieldOfView, 50.f) << c.w << "x" << c.h;
    }
  }
  Screen::SetSize(1280, 720);
  // The screen is set narrow again below, where the rule would widen the view if it were still on;
  // 42 must remain.
  cam.fieldOfView = 0.f;  // off: the camera's own is left alone
  lens.fieldOfView = 42.f;
  Screen::SetSize(1024, 768);
  Step();
  EXPECT_FLOAT_EQ(lens.fieldOfView, 42.f);
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace fr
