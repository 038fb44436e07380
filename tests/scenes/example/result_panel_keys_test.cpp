// A key works one control a press. A result panel's OK and a start prompt
// showing beside the panel are both bound to Enter; Enter closes the panel
// (the one in front) and starts nothing, the next Enter starts the mission.
#include <gtest/gtest.h>

#include "garage/gameplay_car_selection.h"
#include "harness/screen_player.h"
#include "kernel/mission_table.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "platform/ads_sdk.h"
#include "platform/input.h"
#include "platform/vehicle.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

class ResultPanelKeysTest : public test::WiringTest {
 protected:
  explicit ResultPanelKeysTest(RuntimePlatform platform = RuntimePlatform::Desktop) : WiringTest(platform) {}
  void PressKey(KeyCode key) {
    engine_.input().SetKey(key, true);
    Step();
    engine_.input().SetKey(key, false);
    Step();
  }
};

TEST_F(ResultPanelKeysTest, EnterOnAResultPanelDoesNotAlsoStartTheMissionUnderIt) {
  Hudscript& hud = Drive();
  const HudObjects& o = Hud();
  struct Case {
    const char* panel;
    GameObject* root;
    Ref<Button> ok;
  };
  for (const Case& c : {Case{"complete", hud.MissionCompletePanel.Get(), o.completeOkButton},
                        Case{"time up", hud.TimeupPanel.Get(), o.timeupOkButton}}) {
    SCOPED_TRACE(c.panel);
    ASSERT_NE(c.root, nullptr);
    // The car came to rest in the time attack's start ring as the panel came up.
    hud.TimeMissionStartPanels[0].Get()->SetActive(true);
    c.root->SetActive(true);
    Step();
    const GameObject& start = o.startButtons[size_t(kMissions[7].index)].Get()->gameObject();
    ASSERT_TRUE(start.activeInHierarchy());
    EXPECT_EQ(ScreenPlayer::Untappable(start), "") << "the prompt's Start shows beside the panel";
    PressKey(KeyCode::Return);
    EXPECT_FALSE(c.root->activeSelf()) << "Enter takes the panel's OK";
    EXPECT_FALSE(hud.MissionRunning()) << "and nothing else";
    EXPECT_TRUE(start.activeInHierarchy()) << "the prompt stays for the next press";
    PressKey(KeyCode::Return);
    EXPECT_TRUE(hud.isTimeMissionStarted) << "now Enter is the prompt's";
    hud.SkipMission();
  }
}

// With the keyboard alone the complete panel's 2X REWARD, beside the OK that
// Enter works by itself, is reached with Tab and pressed with Enter.
class PhoneResultPanelKeysTest : public ResultPanelKeysTest {
 protected:
  PhoneResultPanelKeysTest() : ResultPanelKeysTest(RuntimePlatform::Android) {}
};

TEST_F(PhoneResultPanelKeysTest, TabToTwiceTheRewardAndEnterPlaysItsVideo) {
  Hudscript& hud = Drive();
  const HudObjects& o = Hud();
  // Driven as the attract mode drives it, so the arrows and Tab are not the car's.
  GameplayCarSelection::Instance()->PlayerVehicle()->GetComponent<VehicleController>()->externalInputs = true;
  CompleteMission(hud, 0);
  Step();
  const Button* twice = o.completeDoubleButton.Get();
  ASSERT_NE(twice, nullptr);
  for (int i = 0; i < ScreenPlayer::kMaxTabs && EventSystem::FocusedControl() != twice; ++i) PressKey(KeyCode::Tab);
  ASSERT_EQ(EventSystem::FocusedControl(), twice);
  PressKey(KeyCode::Return);
  EXPECT_TRUE(AdNetwork::OnScreen()) << "the video for twice the reward";
  EXPECT_TRUE(hud.MissionCompletePanel.Get()->activeSelf()) << "the OK beside it was not pressed";
  WatchToTheEnd();
  RunFor(1.0);
  ASSERT_FALSE(hud.MissionCompletePanel.Get()->activeSelf()) << "paid, it closes";

  // The next time the panel comes up, its OK is Enter's again, wherever the focus was left.
  CompleteMission(hud, 1);
  Step();
  PressKey(KeyCode::Return);
  EXPECT_FALSE(hud.MissionCompletePanel.Get()->activeSelf());
  EXPECT_FALSE(AdNetwork::OnScreen());
}

// A player driving with the keyboard: the arrows are the car's until a result
// panel comes up; then Tab reaches its 2X REWARD, Enter plays the video, and
// the arrows steer nothing until the panel has closed.
TEST_F(PhoneResultPanelKeysTest, TheResultPanelHasTheKeyboardWhileTheCarIsDriven) {
  Hudscript& hud = Drive();
  const HudObjects& o = Hud();
  const VehicleController* car = GameplayCarSelection::Instance()->PlayerVehicle()->GetComponent<VehicleController>();
  ASSERT_TRUE(car->canControl());
  ASSERT_FALSE(car->externalInputs);
  auto steeredRight = [&] {
    engine_.input().SetKey(KeyCode::RightArrow, true);
    Step(3);
    const float steer = car->inputs().steer;
    engine_.input().SetKey(KeyCode::RightArrow, false);
    Step();
    return steer > 0.5f;
  };
  EXPECT_TRUE(steeredRight()) << "no panel: the arrows steer";

  CompleteMission(hud, 0);
  Step();
  EXPECT_FALSE(steeredRight()) << "the panel has the keyboard";
  const Button* twice = o.completeDoubleButton.Get();
  ASSERT_NE(twice, nullptr);
  for (int i = 0; i < ScreenPlayer::kMaxTabs && EventSystem::FocusedControl() != twice; ++i) PressKey(KeyCode::Tab);
  ASSERT_EQ(EventSystem::FocusedControl(), twice) << "Tab reaches 2X REWARD while the car is drivable";
  PressKey(KeyCode::Return);
  EXPECT_TRUE(AdNetwork::OnScreen()) << "the video for twice the reward";
  EXPECT_TRUE(hud.MissionCompletePanel.Get()->activeSelf()) << "the OK beside it was not pressed";
  WatchToTheEnd();
  RunFor(1.0);
  ASSERT_FALSE(hud.MissionCompletePanel.Get()->activeSelf()) << "paid, it closes";
  EXPECT_TRUE(steeredRight()) << "the panel gone, the arrows are the car's again";
}

}  // namespace
}  // namespace fr
