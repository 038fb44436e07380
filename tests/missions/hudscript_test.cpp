/*
 * Drives the mission HUD through countdowns, time attack clocks, time-outs, abandoned missions,
 * car resets and nitro presses, and checks the panels, courses and car state they leave behind. A
 * mission start shows its course, hides the start rings and holds the car for a 4.8 s countdown,
 * after which a time attack's clock goes down in whole seconds. Tests therefore step the world to
 * moments just before or after a tick. Ways out of a mission have to undo all this, or it leaks
 * into the next one.
 */
#include <glm/geometric.hpp>

#include <functional>

#include "missions/sound_manager.h"
#include "platform/audio.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

using HudscriptTest = MissionTest;

// The steps put the checks at 1.32, 2.32, 3.32 and 4.32 s for the four texts, then at 4.78 s,
// where the car is still held, and at 4.84 s, where it is free.
TEST_F(HudscriptTest, CountdownHoldsTheCarOnTheSpawnPointAndCountsUpToGo) {
  td->EnterVolume(*starts[0]);  // Mission1Start records the spawn point
  hud->StartMission(0);
  EXPECT_TRUE(hud->stuntMissionStarted);
  EXPECT_TRUE(On(Ramps().Ramps[0]));
  EXPECT_FALSE(starts[0]->activeSelf());
  for (GameObject* s : starts) EXPECT_FALSE(s->activeSelf()) << s->name();
  EXPECT_TRUE(On(hud->FadeOutImage));
  EXPECT_FALSE(On(hud->GameplayReset));
  EXPECT_TRUE(On(hud->MissionReset));
  Run(0.02);
  EXPECT_TRUE(On(hud->OnGoingMissionIndicator));  // already during the countdown

  Run(0.3);
  EXPECT_TRUE(vehicle->held);
  // The spot and heading are those recorded on entering the start ring, not wherever the car was
  // when the mission began.
  EXPECT_NEAR(glm::length(car->transform().position() - Vec3{10.f, 0.f, 20.f}), 0.f, 1e-4f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_FALSE(On(hud->MissionStartCountDown));

  const char* expected[] = {"1", "2", "3", "Go!"};
  for (const char* text : expected) {
    Run(1.0);
    EXPECT_TRUE(On(hud->MissionStartCountDown));
    EXPECT_EQ(TextOf(hud->MissionStartCountDown), text);
    EXPECT_TRUE(vehicle->held);
  }
  Run(0.46);
  EXPECT_TRUE(vehicle->held) << "released before 4.8 s";
  Run(0.06);
  EXPECT_FALSE(vehicle->held);
  EXPECT_FALSE(On(hud->MissionStartCountDown));
}

TEST_F(HudscriptTest, TimerBarFormatsMinutesAndSeconds) {
  struct Case {
    float time;
    const char* text;
  } cases[] = {
      {89.f, "Time: 01:29"}, {90.f, "Time: 01:30"}, {9.f, "Time: 00:09"}, {0.f, "Time: 00:00"}, {600.f, "Time: 10:00"}};
  for (const Case& c : cases) {
    // Both parts are padded to two digits: 89 s is one minute and 29 s, shown as 01:29.
    hud->UpdateTimerBar(c.time);
    EXPECT_EQ(TextOf(hud->MissionTimeDisplay), c.text);
  }
}

TEST_F(HudscriptTest, TimeAttackClockCountsFromTheEndOfTheCountdownToTheTimeOut) {
  // A marker text, to show that starting the mission does not write the label; the first tick
  // does.
  SetLabel(hud->MissionTimeDisplay, "before");
  hud->StartTimeMission(0);
  EXPECT_EQ(hud->remTime, 90.f);
  EXPECT_TRUE(On(hud->MissionTimeDisplay));
  EXPECT_TRUE(On(Ramps().TimeCheckpointsParent[0]));
  // Hidden by hand, so that finding it shown after the countdown proves that the countdown's end
  // switched it on.
  hud->ControlsCanvas.Get()->SetActive(false);
  Run(4.8);
  EXPECT_TRUE(On(hud->ControlsCanvas));
  EXPECT_TRUE(hud->clockRunning());
  EXPECT_EQ(TextOf(hud->MissionTimeDisplay), "before");
  Run(1.0);
  EXPECT_EQ(TextOf(hud->MissionTimeDisplay), "Time: 01:29");
  // 89 s less 88 leaves 01. The next step runs slightly over a second, so it is past the last tick
  // when the time-out is checked.
  Run(88.0);
  EXPECT_EQ(TextOf(hud->MissionTimeDisplay), "Time: 00:01");
  EXPECT_FALSE(On(hud->TimeupPanel));
  Run(1.04);
  EXPECT_TRUE(On(hud->TimeupPanel));
  EXPECT_FALSE(hud->isTimeMissionStarted);
  EXPECT_FALSE(On(hud->MissionTimeDisplay));
  EXPECT_FALSE(On(Ramps().TimeCheckpointsParent[0]));
  for (GameObject* s : starts) EXPECT_TRUE(s->activeSelf()) << s->name();
  EXPECT_FALSE(hud->clockRunning());
}

TEST_F(HudscriptTest, ClockTicksAtNineDownToOneSecondsLeft) {
  // The mixer comes first, because the clip for the ticking source is taken from it.
  engine_.AddSystem(std::make_unique<AudioSystem>());
  AudioSystem* mixer = AudioSystem::Find();
  ASSERT_NE(mixer, nullptr);
  GameObject& sounds = GameObject::Create("Sounds");
  auto& sm = sounds.AddComponent<SoundManager>();
  GameObject& tickObj = GameObject::Create("Tick");
  auto& tick = tickObj.AddComponent<AudioSource>();
  // Without this the source could play as it wakes and spoil the count.
  tick.playOnAwake = false;
  tick.clip = mixer->Clip("ClockTick");
  sm.ClockTickingSound = Ref<AudioSource>(&tick);

  hud->StartTimeMission(0);
  // The clock moves in whole seconds, so remTime still reads 10 here and no tick has sounded.
  Run(4.8 + 80.5);  // 9.5 s left
  EXPECT_EQ(mixer->PlayCount("ClockTick"), 0);
  std::vector<float> heardAt;
  for (int i = 0; i < 10; ++i) {
    // A step of one second crosses one change of the clock. Comparing the count before and after
    // ties a sound to the value just reached, and the tenth step, down to 0, has to stay silent.
    const int before = mixer->PlayCount("ClockTick");
    Run(1.0);
    if (mixer->PlayCount("ClockTick") > before) heardAt.push_back(hud->remTime);
  }
  EXPECT_EQ(heardAt, (std::vector<float>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_FALSE(tick.isPlaying());
  EXPECT_TRUE(On(hud->TimeupPanel));
}

TEST_F(HudscriptTest, ClockStandsStillWhileNoTimeAttackRuns) {
  hud->StartTimeMission(1);
  Run(4.8 + 3.0);
  // This slot also starts from 90 s, and three ticks have passed.
  EXPECT_EQ(hud->remTime, 87.f);
  hud->isTimeMissionStarted = false;
  Run(1.0);  // the second already being waited for still counts
  const float stopped = hud->remTime;
  Run(5.0);
  EXPECT_EQ(hud->remTime, stopped);
  // Clearing the flag stops the counting but not the clock itself. It idles and takes up the count
  // again once the flag returns.
  EXPECT_TRUE(hud->clockRunning());
  hud->isTimeMissionStarted = true;
  Run(1.02);
  EXPECT_EQ(hud->remTime, stopped - 1.f);
}

TEST_F(HudscriptTest, TimeOutWithSkipMissionsOneLeavesNoPanelOnScreen) {
  hud->OnSkipPref();
  EXPECT_EQ(PlayerPrefs::GetInt("skipMissions"), 1);
  hud->StartTimeMission(0);
  // The time runs out as usual and remTime reaches 0; with the preference at 1 just the panel
  // stays away.
  Run(4.8 + 90.1);
  EXPECT_FALSE(On(hud->TimeupPanel));
  EXPECT_EQ(hud->remTime, 0.f);
  hud->OnSkipPrefZero();
  EXPECT_EQ(PlayerPrefs::GetInt("skipMissions"), 0);
}

TEST_F(HudscriptTest, SkipMissionAbandonsWhateverRuns) {
  for (int skip : {0, 1}) {
    // Both settings must clean up alike; they differ in remTime, which goes to 0 with 1 and keeps
    // its value with 0.
    PlayerPrefs::SetInt("skipMissions", skip);
    hud->StartDriftMission(1);
    // A drift mission switches drift mode on and swaps the two buttons, so the drift one is hidden
    // and the grip one offered. Skipping has to swap them back.
    EXPECT_EQ(PlayerPrefs::GetInt("Drift"), 1);
    EXPECT_FALSE(On(hud->DriftBtn));
    EXPECT_TRUE(On(hud->GripBtn));
    GameObject& course = *Ramps().DriftCheckpointsParent[1].Get();
    EXPECT_TRUE(course.activeSelf());
    Run(5.0);
    GameObject* first = ActiveElement(course);
    ASSERT_NE(first, nullptr);
    // Moves past the first gate, so that the rewind checked after the skip has something to undo.
    td->EnterVolume(*first);  // the chain moves on
    ext->MissionDriftDisplay = 321;
    // An arbitrary value no clock would give here, so a reset to 0 can be told from an untouched
    // field.
    hud->remTime = 42.f;
    Time::SetTimeScale(0.f);  // abandoned from the pause menu
    hud->SkipMission();
    EXPECT_FALSE(hud->isDriftMissionStarted);
    EXPECT_FALSE(course.activeSelf());
    EXPECT_EQ(ActiveElement(course), course.GetComponent<CheckpointsHolder>()->Checkpoints[0].Get()) << "chain rewound";
    for (GameObject* s : starts) EXPECT_TRUE(s->activeSelf());
    EXPECT_EQ(hud->remTime, skip == 1 ? 0.f : 42.f);
    EXPECT_TRUE(On(hud->GameplayReset));
    EXPECT_FALSE(On(hud->MissionReset));
    EXPECT_TRUE(On(hud->DriftBtn));
    EXPECT_FALSE(On(hud->GripBtn));
    EXPECT_FALSE(On(hud->MissionDriftDisplay));
    EXPECT_EQ(ext->MissionDriftDisplay, 0);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(audio->activeSelf());
  }
}

// Every way out of a mission, taken during a time attack's countdown, ends
// the countdown and the clock and lets the car go: no digits stay, the
// driving controls do not come back over what the player went to.
TEST_F(HudscriptTest, EveryWayOutDuringTheCountdownStopsItAndTheClock) {
  struct Exit {
    const char* name;
    std::function<void(Hudscript&)> leave;
  } exits[] = {{"SKIP MISSION", [](Hudscript& h) { h.SkipMission(); }},
               {"CHOOSE CAR", [](Hudscript& h) { h.OnHomeBtnPressed(); }},
               {"GARAGE", [](Hudscript& h) { h.ONGarage(); }},
               {"RESTART", [](Hudscript& h) { h.OnRestart(); }},
               {"MAIN MENU", [](Hudscript& h) { h.MainMenuPressed(); }}};
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.name);
    td->EnterVolume(*starts[0]);
    hud->StartTimeMission(0);
    Run(2.5);  // "2" shows, the car is held
    ASSERT_TRUE(On(hud->MissionStartCountDown));
    ASSERT_TRUE(vehicle->held);
    // Hidden as if another screen had taken over, so a countdown that lives on would give itself
    // away by showing it again.
    SetActiveIf(hud->ControlsCanvas, false);
    exit.leave(*hud);
    EXPECT_FALSE(On(hud->MissionStartCountDown));
    EXPECT_FALSE(vehicle->held);
    // About 2.3 s of the countdown were left, so six seconds cover its end and several ticks of a
    // clock that should not have started.
    Run(6.0);
    EXPECT_FALSE(On(hud->MissionStartCountDown)) << "the digits go on";
    EXPECT_FALSE(On(hud->ControlsCanvas)) << "the countdown's end brought the driving controls back";
    EXPECT_FALSE(hud->clockRunning());
    EXPECT_FALSE(vehicle->held);
    // Back to no mission running before the next way out is tried.
    hud->SkipMission();
  }
}

TEST_F(HudscriptTest, SkipMissionWithNothingRunningSwitchesOffTheLastIndicesCourses) {
  // The courses are switched on directly and no mission flag is set, so the skip has to find them
  // by the last used slots, which are still 0.
  Ramps().Ramps[0].Get()->SetActive(true);
  Ramps().DriftCheckpointsParent[0].Get()->SetActive(true);
  Ramps().TimeCheckpointsParent[0].Get()->SetActive(true);
  hud->SkipMission();
  EXPECT_FALSE(On(Ramps().Ramps[0]));
  EXPECT_FALSE(On(Ramps().DriftCheckpointsParent[0]));
  EXPECT_FALSE(On(Ramps().TimeCheckpointsParent[0]));
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(HudscriptTest, AnAbandonedTimeAttacksIdleClockDoesNotCountInTheNextOne) {
  hud->StartTimeMission(0);
  Run(4.8 + 2.0);
  hud->SkipMission();  // "skipMissions" 0: the clock idles
  hud->StartTimeMission(1);
  Run(4.8 + 10.0);
  // 90 less ten ticks. If the idle clock from the first attack woke up and counted along, about
  // twice as many seconds would be gone.
  EXPECT_EQ(hud->remTime, 80.f);
}

TEST_F(HudscriptTest, MissionResetPutsTheCarOnTheSpawnPointKeepingItsSpeed) {
  td->MissionSpawnPosition = {1.f, 2.f, 3.f};
  td->MissionSpawnRotationY = 45.f;
  // Moved well away from the spawn point, so the car can be back there only because the reset put
  // it there.
  car->transform().SetPosition({50.f, 0.f, 50.f});
  hud->OnMissionResetBtn();
  EXPECT_NEAR(glm::length(car->transform().position() - Vec3{1.f, 2.f, 3.f}), 0.f, 1e-5f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 45.f, 1e-3f);
}

TEST_F(HudscriptTest, NitroButtonsSwitchTheNitroOfThePlayerVehicle) {
  hud->NosDown();
  EXPECT_TRUE(nos->IsNosRun);
  hud->NosUp();
  EXPECT_FALSE(nos->IsNosRun);
  // The button: a press burns until its release; a stray release or a second
  // press changes nothing.
  hud->NosBtnUp();
  EXPECT_FALSE(nos->IsNosRun);
  hud->NosBtnDown();
  EXPECT_TRUE(nos->IsNosRun);
  hud->NosBtnDown();
  EXPECT_TRUE(nos->IsNosRun);
  hud->NosBtnUp();
  EXPECT_FALSE(nos->IsNosRun);
  // The flag that pairs a press with its release has to end cleared, or the next press would be
  // taken for a repeat.
  EXPECT_FALSE(hud->_NosPressing);
}

TEST_F(HudscriptTest, SceneStartSetsTimeScaleAndReenableWaitsInRealTime) {
  Time::SetTimeScale(0.5f);
  Run(0.04);  // Start runs
  EXPECT_EQ(Time::timeScale(), 1.f);

  // Created switched off, as a collected diamond would be.
  GameObject& diamond = *Obj("Diamond", false).Get();
  Time::SetTimeScale(0.f);
  hud->ReenableObject(&diamond, 2);
  // The time scale is 0, so a wait in game time would never end. Checks at 1.9 s and 2.1 s bracket
  // the two seconds asked for.
  RunFor(1.9, kDt);
  EXPECT_FALSE(diamond.activeSelf());
  RunFor(0.2, kDt);
  EXPECT_TRUE(diamond.activeSelf()) << "the wait runs on while paused";
}

}  // namespace
}  // namespace fr::test
