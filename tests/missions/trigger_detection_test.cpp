/*
 * Sends volumes to the player's TriggerDetection and checks what each tag sets off: respawn
 * points, diamonds, start prompts, checkpoints, mission ends and zone borders. The volumes are
 * passed in by direct calls to EnterVolume, StayInVolume and ExitVolume, so no car has to be
 * driven into them. A mission test starts a mission on the HUD, runs 4.8 s to get past the start
 * sequence, then walks the course's chain to its end volume. The outcome is read from the HUD
 * panels, the stored cash and the MissionNum preference, which carry over between the cases of a
 * loop.
 */
#include <glm/geometric.hpp>

#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

using TriggerDetectionTest = MissionTest;

// The object's name is built from the tag, but only the tag is meant to decide how the volume is
// handled.
GameObject& Tagged(const std::string& tag, Vec3 at = Vec3{0.f}) {
  GameObject& o = GameObject::Create(tag + "Volume");
  o.SetTag(tag);
  o.transform().SetPosition(at);
  return o;
}

// Passes every element of the running course's chain in order, the end volume last.
void DriveTheCourse(TriggerDetection& td, GameObject& course) {
  // The loop moves on only because entering an element switches it off and shows the next, and the
  // end volume switches the course off. The early return covers a chain with no active element
  // left.
  while (course.activeSelf()) {
    GameObject* next = ActiveElement(course);
    if (!next) return;
    td.EnterVolume(*next);
  }
}

TEST_F(TriggerDetectionTest, RespawnBeforeAnySpawnPointGoesTenUnitsAboveTheOrigin) {
  // Nothing has recorded a spawn point yet, so the respawn falls back to the origin, raised by ten
  // units.
  car->transform().SetPosition({30.f, 1.f, 30.f});
  td->EnterVolume(Tagged("Respawn"));
  EXPECT_NEAR(glm::length(car->transform().position() - Vec3{0.f, 10.f, 0.f}), 0.f, 1e-5f);
}

TEST_F(TriggerDetectionTest, DiamondPaysOneAndComesBackAfterTwentySecondsEvenWhenPaused) {
  GameObject& diamond = Tagged("Diamond");
  td->EnterVolume(diamond);
  EXPECT_EQ(GameData::GetDiamonds(), 1);
  EXPECT_FALSE(diamond.activeSelf());
  EXPECT_TRUE(On(hud->DiamondPickScreen));
  // With game time stopped, only a timer on real time can bring the diamond back. It is still gone
  // at 19.9 s and back at 20.1 s.
  Time::SetTimeScale(0.f);
  RunFor(19.9, kDt);
  EXPECT_FALSE(diamond.activeSelf());
  RunFor(0.2, kDt);
  EXPECT_TRUE(diamond.activeSelf());
}

TEST_F(TriggerDetectionTest, StartVolumeRecordsTheSpawnPointAndShowsItsPromptWhileStaying) {
  struct Case {
    size_t start;
    Ref<GameObject> prompt;
  } cases[] = {{0, hud->MissionStartPanels[0]},
               {4, hud->MissionStartPanels[4]},
               {5, hud->DriftMissionStartPanels[0]},
               {6, hud->DriftMissionStartPanels[1]},
               {8, hud->TimeMissionStartPanels[1]}};
  for (const Case& c : cases) {
    GameObject& volume = *starts[c.start];
    // Each volume gets its own z, so a spawn point left over from the case before would not match.
    volume.transform().SetPosition({5.f, 1.f, float(c.start)});
    td->EnterVolume(volume);
    EXPECT_NEAR(glm::length(td->MissionSpawnPosition - Vec3{5.f, 1.f, float(c.start)}), 0.f, 1e-5f);
    EXPECT_NEAR(td->MissionSpawnRotationY, 90.f, 1e-3f);
    // Entering only records the spawn point; it is staying in the volume that shows the prompt,
    // and leaving that hides it.
    EXPECT_FALSE(On(c.prompt));
    td->StayInVolume(volume);
    EXPECT_TRUE(On(c.prompt)) << volume.tag();
    td->ExitVolume(volume);
    EXPECT_FALSE(On(c.prompt)) << volume.tag();
  }
  td->StayInVolume(Tagged("Mission6Start"));  // not a start tag: nothing happens
}

TEST_F(TriggerDetectionTest, CheckpointChainShowsOneAtATimeAndNothingAfterTheTenth) {
  // A chain of ten checkpoints without an end volume, entered with no mission started. After the
  // last one there is no next element to show, and the code must cope with that.
  GameObject& course = GameObject::Create("Ten");
  auto& chain = course.AddComponent<CheckpointsHolder>();
  for (int i = 0; i < 10; ++i) {
    GameObject& c = GameObject::Create("cp", &course.transform());
    c.SetTag("MissionCheckpoint");
    c.transform().SetPosition({float(i), 0.f, 0.f});
    c.SetActive(i == 0);
    chain.Checkpoints.push_back(Ref<GameObject>(&c));
  }
  for (int i = 0; i < 10; ++i) {
    GameObject* active = ActiveElement(course);
    ASSERT_EQ(active, chain.Checkpoints[size_t(i)].Get());
    td->EnterVolume(*active);
    EXPECT_EQ(TextOf(hud->driftCheckPoints), std::to_string(i + 1) + " / 10");
    EXPECT_EQ(TextOf(hud->timeCheckPoints), std::to_string(i + 1) + " / 10");
    // Each checkpoint becomes the new respawn point; x equals the index, so a stale one would
    // show.
    EXPECT_NEAR(td->MissionSpawnPosition.x, float(i), 1e-5f);
  }
  EXPECT_EQ(td->CheckpointCounter, 10);
  EXPECT_EQ(ActiveElement(course), nullptr);
}

TEST_F(TriggerDetectionTest, StuntEndPaysTheTableRewardAndCanBePlayedAgain) {
  const int cash[] = {3000, 4000, 5000, 6000, 7000};
  const char* text[] = {" 3000 Coins", " 4000 Coins", " 5000 Coins", " 6000 Coins", " 7000 Coins"};
  int paid = 0;
  // One round pays 3000 + 4000 + 5000 + 6000 + 7000 = 25000. The second round shows that a
  // finished stunt can be started again and pays in full.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5; ++i) {
      td->EnterVolume(*starts[size_t(i)]);
      hud->StartMission(i);
      Run(4.8);
      GameObject& course = *Ramps().Ramps[size_t(i)].Get();
      DriveTheCourse(*td, course);
      paid += cash[i];
      EXPECT_EQ(GameData::GetCash(), paid);
      // The default of -1 keeps a missing entry from passing as mission 0.
      EXPECT_EQ(PlayerPrefs::GetInt("MissionNum", -1), i);
      EXPECT_EQ(TextOf(complete->Reward), text[i]);
      EXPECT_TRUE(On(hud->MissionCompletePanel));
      EXPECT_FALSE(hud->stuntMissionStarted);
      EXPECT_FALSE(course.activeSelf());
      EXPECT_TRUE(On(hud->GameplayReset));
      EXPECT_FALSE(On(hud->MissionReset));
      for (GameObject* s : starts) EXPECT_TRUE(s->activeSelf());
      // Hidden by hand, so that the check in the next pass sees a newly opened panel and not this
      // one.
      hud->MissionCompletePanel.Get()->SetActive(false);
      Run(1.3);  // fireworks
    }
  }
}

// A stunt shows its own count of checkpoints, out of the course's real number,
// and every checkpoint flashes the screen.
TEST_F(TriggerDetectionTest, StuntCountsCheckpointsOutOfItsCoursesOwnNumber) {
  hud->StartMission(1);
  EXPECT_TRUE(On(hud->stuntCheckPoints));
  EXPECT_EQ(TextOf(hud->stuntCheckPoints), "0 / 3");
  Run(4.8);
  GameObject& course = *Ramps().Ramps[1].Get();
  td->EnterVolume(*ActiveElement(course));
  EXPECT_EQ(TextOf(hud->stuntCheckPoints), "1 / 3");
  EXPECT_TRUE(On(hud->CheckpointFlash));
  // One checkpoint has been entered already, so this covers the remaining two and the end volume.
  DriveTheCourse(*td, course);
  EXPECT_FALSE(On(hud->stuntCheckPoints)) << "gone with the mission";
}

TEST_F(TriggerDetectionTest, DriftEndJudgesTheTotalAtItsThreshold) {
  // Each mission is tried one metre short of its goal and exactly on it, so a total equal to the
  // goal must complete the mission.
  struct Case {
    int mission;
    int total;
    bool completes;
    const char* text;
  } cases[] = {{0, 999, false, " 1000 m"},
               {0, 1000, true, " 2000 coins"},
               {1, 1999, false, " 2000 m"},
               {1, 2000, true, " 5000 coins"}};
  for (const Case& c : cases) {
    // A marker that differs from the 5 and 6 these missions store, so a failure that wrote its own
    // number would be noticed.
    PlayerPrefs::SetInt("MissionNum", 3);
    const int cashBefore = GameData::GetCash();
    hud->MissionCompletePanel.Get()->SetActive(false);
    hud->MissionFailedPanel.Get()->SetActive(false);
    hud->StartDriftMission(c.mission);
    Run(4.8);
    // Set directly in place of sliding, and only after the start sequence, just before the course
    // is driven to its end.
    ext->MissionDriftDisplay = c.total;
    GameObject& course = *Ramps().DriftCheckpointsParent[size_t(c.mission)].Get();
    DriveTheCourse(*td, course);
    EXPECT_FALSE(hud->isDriftMissionStarted);
    EXPECT_EQ(td->CheckpointCounter, 0);
    EXPECT_EQ(TextOf(hud->driftCheckPoints), "0 / 3") << "the course's own number of checkpoints";
    EXPECT_TRUE(On(hud->DriftBtn));
    EXPECT_FALSE(On(hud->GripBtn));
    // The total must go back to 0 on failure as well as success, or the next drift mission would
    // begin with metres from this one.
    EXPECT_EQ(ext->MissionDriftDisplay, 0);
    EXPECT_FALSE(course.activeSelf());
    if (c.completes) {
      EXPECT_TRUE(On(hud->MissionCompletePanel));
      EXPECT_EQ(TextOf(complete->Reward), c.text);
      EXPECT_EQ(GameData::GetCash(), cashBefore + (c.mission == 0 ? 2000 : 5000));
      EXPECT_EQ(PlayerPrefs::GetInt("MissionNum"), 5 + c.mission);
    } else {
      EXPECT_TRUE(On(hud->MissionFailedPanel));
      EXPECT_EQ(TextOf(failed->DriftCompleted), std::to_string(c.total) + " m");
      EXPECT_EQ(TextOf(failed->DriftRequired), c.text);
      EXPECT_EQ(GameData::GetCash(), cashBefore);
      EXPECT_EQ(PlayerPrefs::GetInt("MissionNum"), 3) << "a failure keeps the last completed mission";
    }
  }
}

TEST_F(TriggerDetectionTest, CompletedTimeAttackStopsItsClock) {
  hud->StartTimeMission(1);
  Run(4.8 + 30.0);
  DriveTheCourse(*td, *Ramps().TimeCheckpointsParent[1].Get());
  EXPECT_EQ(GameData::GetCash(), 5000);
  // The time attacks follow the seven stunt and drift missions, so the second one is stored as 7 +
  // 1 = 8.
  EXPECT_EQ(PlayerPrefs::GetInt("MissionNum"), 8);
  EXPECT_EQ(TextOf(complete->Reward), " 5000 coins");
  EXPECT_EQ(TextOf(hud->timeCheckPoints), "0 / 3");
  EXPECT_FALSE(hud->clockRunning());
  // A clock left running could still open the time-up panel after the win, so the test waits well
  // beyond the finish.
  Run(70.0);
  EXPECT_FALSE(On(hud->TimeupPanel));
}

TEST_F(TriggerDetectionTest, ZoneBorderCrossedTwiceWithinASecondSwitchesOnce) {
  auto& env = GameObject::Create("Env").AddComponent<EnvScript>();
  env.city = Obj("City", true);
  env.airport = Obj("Airport", false);
  env.offRoad = Obj("OffRoad", false);
  env.connectionEnv = Obj("Connection", false);
  Run(0.04);  // Start takes the instance
  ASSERT_TRUE(env.isCity);
  GameObject& border = Tagged("Env");
  td->EnterVolume(border);
  EXPECT_FALSE(On(env.city));
  EXPECT_TRUE(On(env.airport));
  EXPECT_TRUE(On(env.connectionEnv));
  // Half a second into the switch the car touches the border again. The new zone's flag is set
  // only after about a second, so until then the border has no current zone to switch from.
  Run(0.5);
  td->EnterVolume(border);  // ignored: no zone flag during the transition
  EXPECT_TRUE(On(env.airport));
  Run(0.6);
  EXPECT_TRUE(env.isAirport);
  EXPECT_FALSE(env.isCity);

  // "Env" lies between city and airport, "EnvOff" between airport and off-road. The test goes out
  // through both and back, waiting 1.1 s after each crossing so that the next one finds its zone
  // flag set.
  GameObject& offBorder = Tagged("EnvOff");
  td->EnterVolume(offBorder);
  EXPECT_FALSE(On(env.airport));
  EXPECT_TRUE(On(env.offRoad));
  EXPECT_TRUE(On(env.connectionEnv)) << "only the city border switches the connection";
  Run(1.1);
  EXPECT_TRUE(env.isoffRoad);
  td->EnterVolume(offBorder);
  Run(1.1);
  EXPECT_TRUE(env.isAirport);
  td->EnterVolume(border);
  EXPECT_TRUE(On(env.city));
  EXPECT_FALSE(On(env.connectionEnv));
  Run(1.1);
  EXPECT_TRUE(env.isCity);
}

}  // namespace
}  // namespace fr::test

namespace fr::test {
namespace {

TEST_F(TriggerDetectionTest, CountdownUsesTheSpawnPointOfTheVehicleNowChosen) {
  // The cached instance still belongs to the first car, so code that needs the driven car has to
  // ask Player(), which follows the selection.
  ASSERT_EQ(TriggerDetection::Instance(), td);  // the first vehicle's, cached
  GameObject& second = GameObject::Create("SecondCar");
  auto& link2 = second.AddComponent<ScriptedVehicle>();
  auto& td2 = second.AddComponent<TriggerDetection>();
  selection->_spawnedVehicles.push_back(Ref<GameObject>(&second));
  car->SetActive(false);  // parked and hidden; the second one is driven
  selection->selectedIndex = 1;
  EXPECT_EQ(TriggerDetection::Player(), &td2);
  // Only the second car's detector records this start point. The first car's has entered nothing,
  // so using its spawn point would not put the car at x = 10.
  td2.EnterVolume(*starts[0]);
  hud->StartMission(0);
  // 17 steps, early in the start sequence, when the car should already stand on the start point
  // and be held there.
  Run(0.34);
  EXPECT_TRUE(link2.held);
  EXPECT_NEAR(second.transform().position().x, 10.f, 1e-4f);
}

}  // namespace
}  // namespace fr::test
