/*
 * Plays missions, speed cameras, diamonds and car purchases in the mission world and checks what
 * reaches the leaderboards and achievements. SignIn comes before the play, because it installs the
 * game services and creates the object with the loader, the board and the results reporter. Finish
 * plays one mission from its start ring to its end, and Answer lets enough time pass for the
 * services to reply, so expectations follow one of the two. The last test needs no player and just
 * compares the service definitions with the game's own counts.
 */
#include "kernel/game_results.h"

#include <gtest/gtest.h>

#include "ads/ads_loader.h"
#include "garage/vehicle_roster.h"
#include "kernel/service_ids.h"
#include "platform/game_services.h"
#include "platform/toast.h"
#include "services/leader_board.h"
#include "services/results_reporter.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

namespace ids = service_ids;

// The mission world with the game services and the ad facade's object
// carrying the leaderboard component and the results reporter.
class GameResultsTest : public MissionTest {
 protected:
  // The outcome of the sign-in is chosen before the components exist, so whatever they attempt in
  // later frames meets it. The closing Answer lets that first attempt end either way.
  void SignIn(bool online = true) {
    InstallGameServices(engine_, {});
    GameServices::SetSignInFails(!online);
    GameObject& o = GameObject::Create("AdsLoader");
    facade = &o.AddComponent<AdsLoader>();
    board = &o.AddComponent<LeaderBoard>();
    facade->leaderBoard = Ref<LeaderBoard>(board);
    o.AddComponent<ResultsReporter>();
    Answer();
  }
  // The extra 0.1 s carries the run past the reply delay instead of stopping right on it.
  void Answer() { Run(GameServices::kAnswerSeconds + 0.1); }
  // Achievement returns an optional that is read unchecked here, so the id has to be one the
  // services define.
  int Steps(const char* id) { return GameServices::Achievement(id)->currentSteps; }
  bool Unlocked(const char* id) { return GameServices::Achievement(id)->unlocked(); }
  // Hides the end panels of an earlier mission, enters the start ring, starts the course by kind,
  // waits out the countdown and drives through the gates. The drifted total matters to drift
  // missions.
  void Finish(MissionKind kind, int slot, int drifted = 0) {
    hud->MissionCompletePanel.Get()->SetActive(false);
    hud->MissionFailedPanel.Get()->SetActive(false);
    td->EnterVolume(*starts[size_t(FindMission(kind, slot)->index)]);
    RampsHolder& ramps = Ramps();
    GameObject* course = nullptr;
    if (kind == MissionKind::Stunt) {
      hud->StartMission(slot);
      course = ramps.Ramps[size_t(slot)].Get();
    } else if (kind == MissionKind::Drift) {
      hud->StartDriftMission(slot);
      course = ramps.DriftCheckpointsParent[size_t(slot)].Get();
    } else {
      hud->StartTimeMission(slot);
      course = ramps.TimeCheckpointsParent[size_t(slot)].Get();
    }
    // The countdown lasts 4.8 s and the car is held until then.
    Run(4.8);
    if (kind == MissionKind::TimeAttack) Run(41.5);
    // Set by hand in place of real drifting, and before the last gate, so that the total is there
    // when the mission ends.
    ext->MissionDriftDisplay = drifted;
    // Entering the active element moves the chain on, so asking again gives the next gate. The
    // loop ends when the course is switched off or has no active element left.
    for (GameObject* next; course->activeSelf() && (next = ActiveElement(*course));) td->EnterVolume(*next);
    Answer();
    Run(1.3);  // the fireworks, before the next start
  }
  AdsLoader* facade = nullptr;
  LeaderBoard* board = nullptr;
};

TEST_F(GameResultsTest, MissionResultsGoToTheBoardsAndCountForTheAchievements) {
  SignIn();
  Finish(MissionKind::TimeAttack, 0);
  const auto time = GameServices::PlayerBest(ids::kTimeAttackBoards[0]);
  ASSERT_TRUE(time.has_value());
  // The 41.5 s that Finish lets pass come back as 41500, with 0.1 s of slack for frame steps.
  EXPECT_NEAR(double(*time), 41500.0, 100.0) << "milliseconds on the clock";
  EXPECT_TRUE(Unlocked(ids::kFirstFinish));
  EXPECT_EQ(Steps(ids::kAgainstTheClock), 1);
  EXPECT_EQ(Toast::current(), "Achievement unlocked: First Finish");

  Finish(MissionKind::Drift, 0, 1500);
  Finish(MissionKind::Drift, 1, 800);  // short of its goal: the total still counts on its board
  EXPECT_EQ(GameServices::PlayerBest(ids::kDriftBoards[0]), 1500);
  EXPECT_EQ(GameServices::PlayerBest(ids::kDriftBoards[1]), 800);
  // Two drift missions were played, but the 800 run missed its goal, so it adds no step.
  EXPECT_EQ(Steps(ids::kDriftKing), 1);

  for (int i = 0; i < kStuntMissionCount; ++i) Finish(MissionKind::Stunt, i);
  Finish(MissionKind::Stunt, 0);  // played again: counted once
  EXPECT_TRUE(Unlocked(ids::kStuntStar));
  // One time attack, one drift that met its goal and five stunts make 7; the replayed stunt adds
  // nothing.
  EXPECT_EQ(Steps(ids::kMissionMaster), 7);
  EXPECT_EQ(GameServices::PlayerBest(ids::kCashEarnedBoard), GameData::GetCashEarned());
  // Cash is paid for a replay too: the last 3000 is the first stunt's reward again, which makes
  // 32500 in all.
  EXPECT_EQ(GameData::GetCashEarned(), 2500 + 2000 + 3000 + 4000 + 5000 + 6000 + 7000 + 3000);
}

TEST_F(GameResultsTest, CamerasDiamondsAndCarsCountOnceEach) {
  SignIn();
  // Six passes by three cameras must give 3 steps, so the second round adds none.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < 3; ++i) {
      GameObject& camera = GameObject::Create("Camera");
      camera.SetTag(std::string(kSpeedCameras[i].tag));
      vehicle->speedKmh = 300.f;
      ext->EnterSpeedCamera(camera);
    }
  }
  Answer();
  EXPECT_EQ(Steps(ids::kSpeedTrap), 3);
  GameObject& diamond = GameObject::Create("Diamond");
  diamond.SetTag("Diamond");
  // Stops one short of the goal, so that the last diamond below is the one that unlocks.
  for (int i = 0; i < ids::kDiamondGoal - 1; ++i) td->EnterVolume(diamond);
  Answer();
  EXPECT_EQ(Steps(ids::kDiamondHunter), ids::kDiamondGoal - 1);
  GameData::AddDiamonds(-10);  // spent: the diamonds found stay found
  td->EnterVolume(diamond);
  Answer();
  EXPECT_TRUE(Unlocked(ids::kDiamondHunter));

  const int roster = static_cast<int>(VehicleRoster().size());
  // Car numbers start at 1, so after each purchase the step count equals the number just bought.
  for (int number = 1; number <= roster; ++number) {
    GameData::SetCarPurchaseStatus(number);
    GameResults::CarsOwnedChanged();
    Answer();
    EXPECT_EQ(Steps(ids::kFullGarage), number);
  }
  EXPECT_TRUE(Unlocked(ids::kFullGarage));
}

TEST_F(GameResultsTest, ResultsReachedWhileSignedOutCountOnceThePlayerSignsIn) {
  SignIn(false);
  Finish(MissionKind::Stunt, 2);
  GameObject& diamond = GameObject::Create("Diamond");
  diamond.SetTag("Diamond");
  td->EnterVolume(diamond);
  Answer();
  ASSERT_FALSE(board->IsLogin());
  EXPECT_FALSE(Unlocked(ids::kFirstFinish));
  EXPECT_FALSE(GameServices::PlayerBest(ids::kCashEarnedBoard).has_value());

  GameServices::SetSignInFails(false);
  facade->ShowAchievementsUI();  // signs in instead of showing
  Answer();
  Run(0.1);
  Answer();
  EXPECT_TRUE(Unlocked(ids::kFirstFinish));
  EXPECT_EQ(Steps(ids::kStuntStar), 1);
  EXPECT_EQ(Steps(ids::kDiamondHunter), 1);
  // The reward of stunt slot 2, earned before the sign-in succeeded.
  EXPECT_EQ(GameServices::PlayerBest(ids::kCashEarnedBoard), 5000);
}

TEST_F(GameResultsTest, EveryBoardAndAchievementTheGamePostsToIsDefinedWithTheGamesCounts) {
  InstallGameServices(engine_, {});
  for (const char* id : {ids::kTimeAttackBoards[0], ids::kTimeAttackBoards[1], ids::kDriftBoards[0],
                         ids::kDriftBoards[1], ids::kCashEarnedBoard}) {
    const auto boards = GameServices::Leaderboards();
    EXPECT_TRUE(std::any_of(boards.begin(), boards.end(), [&](const auto& b) { return b.id == id; })) << id;
  }
  struct Case {
    const char* id;
    int steps;
  } cases[] = {{ids::kFirstFinish, 1},
               {ids::kStuntStar, kStuntMissionCount},
               {ids::kDriftKing, kDriftMissionCount},
               {ids::kAgainstTheClock, kTimeAttackCount},
               {ids::kMissionMaster, kMissionCount},
               {ids::kSpeedTrap, static_cast<int>(kSpeedCameras.size())},
               {ids::kFullGarage, static_cast<int>(VehicleRoster().size())},
               {ids::kDiamondHunter, ids::kDiamondGoal}};
  for (const Case& c : cases) {
    const auto a = GameServices::Achievement(c.id);
    // Stops here on an undefined id, since the next line reads through the optional.
    ASSERT_TRUE(a.has_value()) << c.id;
    EXPECT_EQ(a->definition.steps, c.steps) << c.id;
  }
}

}  // namespace
}  // namespace fr::test
