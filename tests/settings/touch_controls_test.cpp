// The on-screen pedals and steering make way for the keyboard and the
// gamepad off the phone platforms and come back at a touch or click on the
// play area; the stored choice can keep them on or off, and a phone always
// shows them.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/vehicle.h"
#include "settings/touch_controls.h"
#include "tests/phone_game_fixture.h"

namespace fr {
namespace {

// Each test starts a drive, feeds keys, clicks or a gamepad to the engine, steps it and reads
// which controls the HUD's active layout shows. The platform is fixed when the fixture is
// constructed, desktop unless a derived fixture passes another. The stored choice is written
// straight to the preferences in mid-drive and must take effect within the next few steps.
class TouchControlsTest : public test::PhoneGameTest {
 protected:
  explicit TouchControlsTest(RuntimePlatform platform = RuntimePlatform::Desktop) : PhoneGameTest(platform) {}
  // The layout is looked up at each call, so the answer follows whichever one is active.
  static bool PedalsShown() { return On(Ref<GameObject>(Hud().activeLayout().gas.Get()->gameObject())); }
  static bool Shown(const Ref<Button>& b) { return b.Get() && b.Get()->gameObject().activeInHierarchy(); }
  // The key is already up when this returns, so a check after it shows that the hiding outlasts
  // the press.
  void HoldKey(KeyCode key) {
    engine_.input().SetKey(key, true);
    Step(2);
    engine_.input().SetKey(key, false);
    Step(2);
  }
  void ClickPlayArea() {
    const Vec2 middle = CurrentScreenSize() * 0.5f;
    EventSystem::PointerDown(middle);
    EventSystem::PointerUp(middle);
    Step(2);
  }
};

TEST_F(TouchControlsTest, TheKeyboardOrAGamepadHidesThemAndAClickOnThePlayAreaBringsThemBack) {
  Drive();
  ASSERT_TRUE(PedalsShown()) << "shown until the keyboard drives";
  HoldKey(KeyCode::W);
  EXPECT_FALSE(PedalsShown());
  EXPECT_FALSE(On(Ref<GameObject>(Hud().activeLayout().wheel.Get()->gameObject())));
  EXPECT_FALSE(On(Ref<GameObject>(Hud().activeLayout().handbrake.Get()->gameObject())));
  // What stays: pause, NOS, RESET, with their keys.
  EXPECT_TRUE(On(Hud().pauseButton));
  EXPECT_TRUE(On(Ref<GameObject>(Hud().activeLayout().nitro.Get()->gameObject())));
  EXPECT_TRUE(Shown(Hud().gameplayResetButton));
  EXPECT_NE(Hud().pauseButton.Get()->transform().Find("Key Hint"), nullptr);
  // Thirty steps without input show that no short timer brings the pedals back.
  Step(30);
  EXPECT_FALSE(PedalsShown()) << "the keys let go: still hidden until a touch";

  ClickPlayArea();
  EXPECT_TRUE(PedalsShown());

  GamepadState pad;
  pad.connected = true;
  pad.gas = 1.f;
  engine_.input().SetGamepad(pad);
  Step(2);
  EXPECT_FALSE(PedalsShown()) << "a gamepad's trigger";
  // A default state replaces the pulled trigger before the click; otherwise the pad would still be
  // driving when the pedals are expected back.
  engine_.input().SetGamepad({});
  ClickPlayArea();
  EXPECT_TRUE(PedalsShown());
}

// VIEW cycles the driving views as the camera key does, stored, and makes
// way for the keyboard with the pedals.
TEST_F(TouchControlsTest, ViewCyclesTheCameraAndMakesWayWithThePedals) {
  Drive();
  const Ref<Button> view = Hud().activeLayout().cameraView;
  ASSERT_TRUE(Shown(view));
  PlayerCamera* camera = FindObjectOfType<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  // One click per view goes full circle, so the wrap from the last view to 0 is covered wherever
  // the camera starts.
  for (int i = 1; i <= kDrivingViewCount; ++i) {
    const int before = static_cast<int>(camera->view());
    ASSERT_TRUE(view.Get()->Click());
    EXPECT_EQ(static_cast<int>(camera->view()), (before + 1) % kDrivingViewCount);
    // The fallback of -1 is no view's number, so a click that stored nothing fails here.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerCamera::kCameraViewKey, -1), static_cast<int>(camera->view()));
  }
  HoldKey(KeyCode::W);
  EXPECT_FALSE(Shown(view));
  EXPECT_NE(Hud().layouts[1].cameraView.Get(), nullptr) << "the right-hand layout has its own";
}

TEST_F(TouchControlsTest, TheStoredChoiceKeepsThemOnOrOff) {
  Drive();
  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, TouchControls::kAlways);
  // The key stays down during the check, unlike in HoldKey, so ALWAYS is tested against a keyboard
  // in use.
  engine_.input().SetKey(KeyCode::W, true);
  Step(3);
  EXPECT_TRUE(PedalsShown()) << "ALWAYS, with the keyboard driving";
  engine_.input().SetKey(KeyCode::W, false);

  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, TouchControls::kNever);
  Step(2);
  EXPECT_FALSE(PedalsShown()) << "NEVER, at once";
  ClickPlayArea();
  EXPECT_FALSE(PedalsShown()) << "NEVER, after a click";

  // The last click came after W was released, though under NEVER, and it still counts once the
  // mode falls back to AUTO.
  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, 7);
  Step(2);
  EXPECT_EQ(TouchControls::StoredMode(), TouchControls::kAuto) << "an unknown number reads as AUTO";
  EXPECT_TRUE(PedalsShown()) << "AUTO after the click, with no key held";
}

class PhoneTouchControlsTest : public TouchControlsTest {
 protected:
  PhoneTouchControlsTest() : TouchControlsTest(RuntimePlatform::Android) {}
};

// NEVER and a driven key, each enough to hide the pedals on the desktop, are applied together and
// neither may win on Android.
TEST_F(PhoneTouchControlsTest, APhoneAlwaysShowsThem) {
  Drive();
  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, TouchControls::kNever);
  HoldKey(KeyCode::W);
  EXPECT_TRUE(PedalsShown());
}

}  // namespace
}  // namespace fr
