// The best runs: their compact file format read back as written, damaged and
// foreign files told apart, and the store that keeps one a mission beside
// the progress and sets a bad one aside.
#include "missions/ghost_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "missions/ghost_recorder.h"
#include "missions/ghost_replay.h"
#include "missions/ghost_store.h"
#include "missions/ghost_switch.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "missions/trigger_detection.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "scenes/scene_registry.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

// A minute of a car going round a bend at about 60 km/h, steering and braking now and then.
GhostRun AMinuteOfDriving() {
  // Poses are 0.1 s apart, so 600 of them reach 59.9 s and the finish at 59.95 s falls just after
  // the last one. Mission 7 is the index of the first time attack in kMissions, which the store
  // tests below rely on.
  GhostRun run;
  run.mission = 7;
  run.car = 2;
  run.seconds = 59.95f;
  run.checkpointTimes = {6.2f, 13.9f, 27.5f};
  for (int i = 0; i < 600; ++i) {
    const float t = static_cast<float>(i) * GhostRun::kStep;
    GhostPose p;
    // On a radius of 180 m, 0.09 rad/s gives 16.2 m/s, about 58 km/h. The angle ends near 5.4 rad,
    // short of a full circle.
    const float a = t * 0.09f;
    p.position = {-380.f + 180.f * std::sin(a), 0.31f + 0.02f * std::sin(t * 7.f), 40.f - 180.f * std::cos(a)};
    // The small pitch is applied first, in the car's own frame, and the turn about the vertical
    // axis after it.
    p.rotation = glm::angleAxis(-a, Vec3{0.f, 1.f, 0.f}) * glm::angleAxis(0.02f * std::sin(t), Vec3{1.f, 0.f, 0.f});
    p.steer = std::sin(t * 0.5f);
    // Kept within one turn: at 0.2 s the raw 9.8 rad becomes about 3.52.
    p.wheelSpin = std::fmod(t * 49.f, 6.2831853f);
    // Lights are on for poses 0 to 39, 200 to 239 and 400 to 439, and nitro for 150 to 199 and 500
    // to 549. The two never overlap, so swapped flags would show up in the comparison.
    p.brakeLights = (i / 40) % 5 == 0;
    p.nitro = (i / 50) % 7 == 3;
    run.poses.push_back(p);
  }
  return run;
}

TEST(GhostRun, ReadsBackWhatWasWrittenToTheCentimetreInAFewKilobytesAMinute) {
  const GhostRun run = AMinuteOfDriving();
  const std::string bytes = EncodeGhostRun(run);
  // 12 KB over 600 poses leaves about 20 bytes each, while position, rotation, steering and wheel
  // spin as plain floats would take 36. The format therefore has to pack its values, which is why
  // the comparisons below allow small differences.
  EXPECT_LT(bytes.size(), 12u * 1024u) << "a minute of poses";
  std::string why;
  const std::optional<GhostRun> back = DecodeGhostRun(bytes, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->mission, 7);
  EXPECT_EQ(back->car, 2);
  EXPECT_NEAR(back->seconds, 59.95f, 0.001f);
  ASSERT_EQ(back->checkpointTimes.size(), 3u);
  EXPECT_NEAR(back->checkpointTimes[1], 13.9f, 0.001f);
  ASSERT_EQ(back->poses.size(), run.poses.size());
  for (size_t i = 0; i < run.poses.size(); ++i) {
    const GhostPose& a = run.poses[i];
    const GhostPose& b = back->poses[i];
    // Fatal checks end the test at the first bad pose instead of reporting hundreds of them.
    ASSERT_LT(glm::length(a.position - b.position), 0.01f) << i;
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about half a degree between the two.
    ASSERT_GT(std::fabs(glm::dot(a.rotation, b.rotation)), 0.99999f) << i;
    ASSERT_NEAR(a.steer, b.steer, 0.01f) << i;
    ASSERT_EQ(a.brakeLights, b.brakeLights) << i;
    ASSERT_EQ(a.nitro, b.nitro) << i;
  }
  // Between two poses the ghost moves smoothly from one to the other.
  const GhostPose mid = back->PoseAt(10.05f);
  // 10.05 s lies halfway between pose 100 at 10.0 s and pose 101 at 10.1 s. The middle is taken
  // from the decoded poses, so the rounding of the format does not count against the
  // interpolation.
  EXPECT_LT(glm::length(mid.position - (back->poses[100].position + back->poses[101].position) * 0.5f), 0.01f);
  // A time far past the end gives the last pose, not one extrapolated beyond it.
  EXPECT_LT(glm::length(back->PoseAt(1e6f).position - back->poses.back().position), 1e-4f);
}

TEST(GhostRun, ADamagedOrForeignFileIsRefusedWithItsReason) {
  const std::string good = EncodeGhostRun(AMinuteOfDriving());
  std::string flipped = good;
  // Changes a single bit in the middle of the data and leaves the length and the header as they
  // were.
  flipped[flipped.size() / 2] ^= 0x10;
  std::string newer = good;
  // Byte 7 follows the seven letters FRGHOST and holds the format version. The refusal has to name
  // the version, although the checksum was not redone for the changed byte.
  newer[7] = 2;
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "not a ghost run"},
      {"another program's file", "PNG\x89 and more bytes", "not a ghost run"},
      {"a later format", newer, "another format version"},
      {"a flipped bit", flipped, "checksum"},
      {"cut short", good.substr(0, good.size() - 40), "checksum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(DecodeGhostRun(c.bytes, &why));
    // Looks for a part of the message, so its wording may grow around the expected reason.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(GhostRun, SplitsAndTimesReadAsTheHudShowsThem) {
  // Splits carry their sign, plus included, and one decimal: 1.24 becomes +1.2. Times are minutes
  // and padded seconds, so 75.31 becomes 1:15.3, and a negative time reads as zero.
  EXPECT_EQ(GhostRecorder::SplitText(-0.8f), "-0.8 s");
  EXPECT_EQ(GhostRecorder::SplitText(1.24f), "+1.2 s");
  EXPECT_EQ(GhostRecorder::TimeText(75.31f), "1:15.3");
  EXPECT_EQ(GhostRecorder::TimeText(-3.f), "0:00.0");
}

class GhostStoreTest : public ::testing::Test {
 protected:
  // dir_ is declared before engine_, so the folder exists when the configuration is made and is
  // removed after the engine has gone.
  GhostStoreTest() : engine_(Config(dir_)) {}
  static EngineConfig Config(const test::TempDir& dir) {
    EngineConfig c = EngineConfig::Quiet();
    c.dataDir = dir.path();
    // The preferences go to disk in the test's own folder as well, beside the runs.
    c.inMemoryPrefs = false;
    return c;
  }
  test::TempDir dir_;
  Engine engine_;
};

TEST_F(GhostStoreTest, KeepsOneRunAMissionAndSetsABadOneAside) {
  // Save takes no mission, so the file name follows from the run's own mission number. It has to
  // match the 7 set in AMinuteOfDriving.
  const MissionInfo& time1 = kMissions[7];
  EXPECT_FALSE(GhostStore::Load(time1)) << "nothing stored yet";
  ASSERT_TRUE(GhostStore::Save(AMinuteOfDriving()));
  const std::filesystem::path file = dir_.path() / GhostStore::FileName(time1);
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::optional<GhostRun> back = GhostStore::Load(time1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->poses.size(), 600u);

  // A run of one mission under another's name is not raced.
  std::filesystem::copy_file(file, dir_.path() / GhostStore::FileName(kMissions[8]));
  // The capture has to exist before Load, which logs the reason while it reads.
  LogCapture log;
  EXPECT_FALSE(GhostStore::Load(kMissions[8]));
  EXPECT_TRUE(log.Contains("run of another mission"));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / (GhostStore::FileName(kMissions[8]) + ".broken")));

  // A damaged file is set aside and the mission plays without a ghost.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "FRGHOST\x01 garbage";
  // The letters and the version byte are right this time, so the refusal comes from what follows
  // them.
  EXPECT_FALSE(GhostStore::Load(time1));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / (GhostStore::FileName(time1) + ".broken")));
  // Setting aside frees the name, which lets the Save further down write a new run there.
  EXPECT_FALSE(std::filesystem::exists(file));

  // A folder in the file's place is set aside too.
  std::filesystem::create_directory(dir_.path() / GhostStore::FileName(kMissions[5]));
  EXPECT_FALSE(GhostStore::Load(kMissions[5]));

  ASSERT_TRUE(GhostStore::Save(AMinuteOfDriving()));
  GhostStore::RemoveAll();
  EXPECT_FALSE(std::filesystem::exists(file)) << "new game removes the runs";
}

// In the driving scene: a finished run is kept as the best only when it beats
// the stored one, and the next attempt races a ghost of it.
class GhostRecorderTest : public GhostStoreTest {
 protected:
  // The physics system and the scene list have to be in place before the scene loads, and the five
  // frames after it let the scene's components start. A constructor cannot use the fatal ASSERT
  // macros, hence EXPECT_TRUE.
  GhostRecorderTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
    EXPECT_TRUE(engine_.LoadSceneNow(Hudscript::kGameplayScene));
    engine_.Step(1.0 / 60.0, 5);
  }
  // One attempt at the first time attack that ends after SECONDS on its clock.
  void Attempt(float seconds, bool completed = true) {
    // Records about one second in two halves around a checkpoint. The time that counts comes from
    // the outcome, not from the frames run, so 80 s needs no 80 s of stepping.
    GhostRecorder& g = *GhostRecorder::Instance();
    Hudscript::Instance()->isTimeMissionStarted = true;
    g.Go(kMissions[7]);
    engine_.Step(1.0 / 60.0, 30);
    g.Checkpoint(1);
    engine_.Step(1.0 / 60.0, 30);
    MissionOutcome outcome;
    outcome.mission = &kMissions[7];
    outcome.completed = completed;
    outcome.seconds = seconds;
    // The mission flag is cleared after Finish, because a recorder that sees the flag go off first
    // takes the mission for abandoned and stops recording.
    g.Finish(outcome);
    Hudscript::Instance()->isTimeMissionStarted = false;
  }
  // Reads the file again at each call; -1 stands for no stored run, which no real time can equal.
  static float Stored() {
    const std::optional<GhostRun> best = GhostStore::Load(kMissions[7]);
    return best ? best->seconds : -1.f;
  }
};

TEST_F(GhostRecorderTest, OnlyABetterFinishedRunReplacesTheBestAndTheNextAttemptRacesIt) {
  ASSERT_NE(GhostRecorder::Instance(), nullptr);
  EXPECT_TRUE(GhostRecorder::Instance()->UnsetSceneFields().empty());
  Attempt(80.f);
  EXPECT_NEAR(Stored(), 80.f, 0.001f);
  EXPECT_NE(GhostRecorder::Instance()->bestLabel.Get()->text.find("your best now"), std::string::npos);

  GhostRecorder& g = *GhostRecorder::Instance();
  Hudscript::Instance()->isTimeMissionStarted = true;
  g.Go(kMissions[7]);
  ASSERT_NE(g.ghost(), nullptr) << "the next attempt races the best run";
  EXPECT_EQ(g.ghost()->GetComponentsInChildren<Collider>().size(), 0u) << "a ghost collides with nothing";
  Hudscript::Instance()->isTimeMissionStarted = false;
  // The recorder notices the cleared flag while frames run, not at the moment it changes.
  engine_.Step(1.0 / 60.0, 2);
  EXPECT_FALSE(g.recording()) << "a mission left without an end stops the recording";

  Attempt(85.f);  // slower: kept out
  EXPECT_NEAR(Stored(), 80.f, 0.001f);
  EXPECT_NE(g.bestLabel.Get()->text.find("best 1:20.0 (+5.0 s)"), std::string::npos) << g.bestLabel.Get()->text;
  // 70 s would beat the stored 80 s, so it is the missing finish that keeps it out. The label
  // after the 75 s run still names 1:20.0 as the old best.
  Attempt(70.f, false);  // not finished: kept out
  EXPECT_NEAR(Stored(), 80.f, 0.001f);
  Attempt(75.f);  // faster: the new best
  EXPECT_NEAR(Stored(), 75.f, 0.001f);
  EXPECT_NE(g.bestLabel.Get()->text.find("best was 1:20.0 (-5.0 s)"), std::string::npos) << g.bestLabel.Get()->text;

  // The pause menu's GHOST CAR switch turns them off, and shows so when the menu opens again.
  GameObject* pause = Hudscript::Instance()->PausePanel.Get();
  ASSERT_NE(pause, nullptr);
  pause->SetActive(true);
  const std::vector<GhostSwitch*> switches = pause->GetComponentsInChildren<GhostSwitch>(true);
  ASSERT_EQ(switches.size(), 1u);
  Toggle* ghostCar = switches[0]->toggle.Get();
  ASSERT_NE(ghostCar, nullptr);
  ASSERT_TRUE(ghostCar->isOn());
  ghostCar->SetIsOn(false);
  // The default is 1, so a 0 can come only from the stored switch.
  EXPECT_EQ(PlayerPrefs::GetInt(GhostRecorder::kGhostsKey, 1), 0);
  // Closing and opening the menu makes the switch take its state from the preference again.
  pause->SetActive(false);
  pause->SetActive(true);
  EXPECT_FALSE(ghostCar->isOn());
  pause->SetActive(false);
  Hudscript::Instance()->isTimeMissionStarted = true;
  g.Go(kMissions[7]);
  EXPECT_EQ(g.ghost(), nullptr) << "ghosts switched off";
  EXPECT_TRUE(g.recording()) << "the run is still recorded";
}

TEST_F(GhostRecorderTest, ReplayPlaysTheLastRunInPlaceOfThePanelAndGivesItBack) {
  Attempt(80.f);
  GhostReplay& replay = *GhostReplay::Instance();
  EXPECT_TRUE(replay.UnsetSceneFields().empty());
  GameObject& panel = *Hudscript::Instance()->MissionCompletePanel.Get();
  // Attempt calls the recorder directly and shows no panel, so the test opens the one that the
  // replay has to hide and bring back.
  panel.SetActive(true);
  const HudObjects* hud = FindSceneHandles<HudObjects>();
  ASSERT_NE(hud, nullptr);
  Button* button = hud->completeReplayButton.Get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Click());
  EXPECT_TRUE(replay.playing());
  EXPECT_FALSE(panel.activeSelf()) << "the panel makes way";
  EXPECT_TRUE(replay.overlay.Get()->activeSelf());
  const PlayerCamera* chase = replay.camera.Get()->GetComponent<PlayerCamera>();
  EXPECT_FALSE(chase->enabled()) << "the replay has the camera";
  // It plays to its end and its circle by itself.
  for (int i = 0; i < 60 * 8 && replay.playing(); ++i) engine_.Step(1.0 / 60.0);
  // The loop above gives up after 8 s, so a replay that never ends fails here instead of hanging
  // the test.
  EXPECT_FALSE(replay.playing());
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(chase->enabled());
  EXPECT_FALSE(replay.overlay.Get()->activeSelf());

  // SKIP ends it at once.
  ASSERT_TRUE(button->Click());
  // A sixth of a second is well inside the second or so that was recorded, so SKIP meets a replay
  // still under way.
  engine_.Step(1.0 / 60.0, 10);
  ASSERT_TRUE(replay.playing());
  Button* skip = hud->replaySkipButton.Get();
  ASSERT_TRUE(skip->Click());
  EXPECT_FALSE(replay.playing());
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace fr
