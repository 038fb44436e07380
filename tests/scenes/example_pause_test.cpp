// The driving screen's pause menu and steering inputs in the gameplay scene.
#include <gtest/gtest.h>

#include "garage/gameplay_car_selection.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "platform/input.h"
#include "platform/vehicle.h"
#include "scenes/scene_registry.h"
#include "settings/game_settings_manager.h"
#include "settings/pause_settings.h"
#include "tests/run_binary.h"
#include "tests/settings/settings_fixture.h"

namespace fr {
namespace {

// GoogleTest builds a new fixture for each test, so the scenes are registered again before every
// Play().
class ExamplePauseTest : public test::SettingsTest {
 protected:
  ExamplePauseTest() {
    RegisterAllScenes();
    // An empty builder stands under the main menu's name, so a test can follow the button there
    // and check just what carries over from the gameplay scene.
    SceneManager::RegisterScene(Hudscript::kMainMenuScene, [](Scene&) {});
  }
  // Runs three frames before handing out the instance, so callers start with a scene that has
  // already updated. It returns a value, and GoogleTest's ASSERT macros work in void functions
  // only, hence the EXPECT.
  Hudscript& Play() {
    EXPECT_TRUE(engine_.LoadSceneNow(Hudscript::kGameplayScene));
    Step(3);
    return *Hudscript::Instance();
  }
  // Looked up afresh on each call, so no test holds on to the HUD of a scene that has been
  // replaced.
  const HudObjects& Hud() { return FindObjectOfType<HudControls>()->objects; }
  VehicleController& Car() { return *GameplayCarSelection::Instance()->PlayerController(); }
  // The key is down for exactly one frame, and no frame runs after the release. Call Step() before
  // pressing again, or the release and the new press fall between the same two frames and the key
  // seems never to have gone up.
  void PressEscape() {
    engine_.input().SetKey(KeyCode::Escape, true);
    Step();
    engine_.input().SetKey(KeyCode::Escape, false);
  }
  // A car without an audio object counts as not muted, so a true result also proves that the
  // object exists.
  bool CarMuted() {
    const GameObject* sounds = Car().audioSources();
    return sounds && !sounds->activeSelf();
  }
};

TEST_F(ExamplePauseTest, PausingStopsTimeMutesTheCarAndOffersSkipOnlyDuringAMission) {
  Hudscript& hud = Play();
  // Free roam: the pause button, Escape to pause, Escape again to play on.
  ASSERT_TRUE(Hud().pauseButton.Get()->activeInHierarchy());
  PressEscape();
  EXPECT_TRUE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(CarMuted());
  EXPECT_FALSE(Hud().pauseMenu.skipMission.Get()->gameObject().activeSelf());
  Step();
  PressEscape();
  EXPECT_FALSE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(CarMuted());

  // A time attack: SKIP MISSION shows and ends it, and play resumes.
  hud.StartTimeMission(0);
  RunFor(6.0);
  EXPECT_TRUE(Hud().pauseButton.Get()->GetComponent<Button>()->Click());
  EXPECT_TRUE(hud.paused());
  // Read after the pause began. The exact comparison below is right because a time scale of 0 must
  // take nothing at all off the clock, though frames keep running for two seconds.
  const float left = hud.remTime;
  RunFor(2.0);
  EXPECT_EQ(hud.remTime, left) << "the clock stands still while paused";
  ASSERT_TRUE(Hud().pauseMenu.skipMission.Get()->gameObject().activeInHierarchy());
  // Nothing presses resume after this click, so skipping has to end the mission, close the pause
  // and restore the time scale by itself.
  EXPECT_TRUE(Hud().pauseMenu.skipMission.Get()->Click());
  EXPECT_FALSE(hud.MissionRunning());
  EXPECT_FALSE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

// The back key goes back one step: a dialog over the pause menu closes
// first, then the menu resumes play.
TEST_F(ExamplePauseTest, TheBackKeyClosesTheDialogOverThePauseMenuBeforeResuming) {
  Hudscript& hud = Play();
  PressEscape();
  ASSERT_TRUE(hud.paused());
  PauseSettings& p = *PauseSettings::instance.Get();
  // Opened by a direct call, so the dialog and the menu are both up when Escape arrives. One press
  // must close just the dialog; if both reacted to it, the paused check below would fail.
  p.PrivacyPolicyOpen();
  Step();
  PressEscape();
  EXPECT_FALSE(p.PrivacyPolicy.Get()->activeSelf());
  EXPECT_TRUE(hud.paused()) << "the dialog closed, the menu stays";
  Step();
  PressEscape();
  EXPECT_FALSE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(ExamplePauseTest, LosingTheWindowPausesOnlyWhileDriving) {
  Hudscript& hud = Play();
  engine_.NotifyApplicationPause(true);
  EXPECT_TRUE(hud.paused());
  // Play has to resume here, or the last check could not tell a new pause from the one still
  // standing.
  hud.OnResumeBtnPressed();
  // Parked in the selection there is nothing to pause.
  hud.OnHomeBtnPressed();
  // The car loses control when the parking bar is full, not at the press of the button, so the
  // second loss of the window has to wait for that.
  RunFor(4.0);
  EXPECT_FALSE(Car().canControl()) << "the full bar parked the car";
  engine_.NotifyApplicationPause(true);
  EXPECT_FALSE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(ExamplePauseTest, MainMenuLeavesTheButtonsSteeringForTheNextScene) {
  // Stored before the scene loads, so the scene picks it up as it starts: 1 stands for the
  // steering wheel, as the first check confirms.
  PlayerPrefs::SetInt(GameSettingsManager::kControlsKey, 1);
  Hudscript& hud = Play();
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
  hud.OnPauseBtnPressed();
  EXPECT_TRUE(Hud().pauseMenu.mainMenu.Get()->Click());
  Step();
  EXPECT_EQ(engine_.activeScene()->name(), Hudscript::kMainMenuScene);
  // The setting in use belongs to the class and outlives the scene, so it goes back to buttons on
  // leaving. The stored choice stays 1, which the next line checks.
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Buttons);
  EXPECT_EQ(PlayerPrefs::GetInt(GameSettingsManager::kControlsKey), 1) << "not stored";
  EXPECT_EQ(Time::timeScale(), 1.f) << "the menu does not start frozen";
}

TEST_F(ExamplePauseTest, TheWheelAndTheTiltSteerTheCar) {
  PlayerPrefs::SetInt(GameSettingsManager::kControlsKey, 1);
  Play();
  SteeringWheel& wheel = *Hud().activeLayout().wheel.Get();
  ASSERT_TRUE(wheel.gameObject().activeInHierarchy());
  const Vec2 c = ScreenRectOf(wheel.gameObject())->center();
  // The pointer stays down through the 30 frames, so the wheel is held over while the car reads
  // it. The steering is compared with the wheel's own input, not with a fixed number.
  EventSystem::PointerDown(c);
  EventSystem::PointerMove(c + Vec2(-75.f, 0.f));
  Step(30);
  EXPECT_LT(wheel.angle(), -80.f);
  EXPECT_NEAR(Car().inputs().steer, wheel.input(), 1e-4f);
  EventSystem::PointerUp(c + Vec2(-75.f, 0.f));
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Car().inputs().steer, 0.f) << "sprung back";

  VehicleSettings::SetSteeringInput(SteeringInput::Tilt);
  engine_.input().SetTilt(0.3f);
  Step(3);
  EXPECT_NEAR(Car().inputs().steer, 0.3f, 1e-4f) << "sensitivity 1";
  // The tilt still reads 0.3 while the key is held. A result of -1 shows that the key replaces the
  // tilt; adding the two would give -0.7.
  engine_.input().SetKey(KeyCode::LeftArrow, true);
  Step(2);
  EXPECT_FLOAT_EQ(Car().inputs().steer, -1.f) << "the keyboard steers whatever is chosen";
}

// Through the real binary: the player picks the wheel, the right hand and a
// higher sensitivity in the pause menu, restarts, and finds all three kept.
TEST(ExamplePauseScript, ChoicesMadeInThePauseMenuSurviveARestart) {
  test::TempDir dir;
  // The object paths contain spaces, so the prefix opens a quote that each use must close after
  // the control's name.
  const std::string panel = "\"Pause Canvas/Pause Menu/Safe Area/Panel/";
  // Tilt is picked first and the wheel last, so Controls must end at 1, the last choice, while the
  // sensitivity raised in between stays at 2.5. The sensitivity button is held for 100 frames, not
  // clicked. The preferences and the layout are checked after the reload, which shows that the new
  // scene applies what was stored.
  const auto script = dir.Write("pause.txt",
                                "frames 30\n"
                                "key down escape\nframes 2\nkey up escape\n"
                                "expect-active \"Pause Canvas/Pause Menu\" true\n"
                                "click " +
                                    panel +
                                    "Tilt\"\n"
                                    "click " +
                                    panel +
                                    "Right Hand/Button\"\n"
                                    "press " +
                                    panel +
                                    "Tilt Sensitivity Row/Sensitivity Higher\"\n"
                                    "frames 100\n"
                                    "release " +
                                    panel +
                                    "Tilt Sensitivity Row/Sensitivity Higher\"\n"
                                    "expect-pref SteerSens 2.5\n"
                                    "click " +
                                    panel +
                                    "Steering Wheel\"\n"
                                    "click " +
                                    panel +
                                    "Restart\"\n"
                                    "frames 5\n"
                                    "click \"Loading Canvas/Loading/Block/LoadButton\"\n"
                                    "frames 30\n"
                                    "expect-active \"Pause Canvas/Pause Menu\" false\n"
                                    "expect-pref Controls 1\n"
                                    "expect-pref ControlDirection 1\n"
                                    "expect-pref SteerSens 2.5\n"
                                    "expect-active \"Controls Canvas/Right Hand Controls/Touch Controls/Steering Wheel\" true\n"
                                    "expect-active \"Controls Canvas/Left Hand Controls\" false\n");
  const auto r = test::RunFreeroam("--headless --scene Example --data-dir " + (dir.path() / "data").string() +
                                   " --script " + script.string());
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace fr
