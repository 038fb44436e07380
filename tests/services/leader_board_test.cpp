/*
 * Drives the leaderboard component against the game services with a small set of definitions of
 * its own. A Game builds the services and the component; the component signs in when it starts,
 * and Answer() moves the clock past the reply. Tests that need a signed-out player start offline,
 * wait for the failure and then let sign-in succeed. Results are read from two sides: the lines
 * the component logs and the state the services hold.
 */
#include "services/leader_board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/game_services.h"
#include "platform/prefs.h"
#include "tests/services_run.h"

namespace fr::test {
namespace {

// One achievement has a single step and the other 25, so both ways of reporting are covered:
// progress as a percentage and steps added up.
constexpr const char* kDefinitions = R"({
  "leaderboards": [{"id": "cash", "title": "Cash", "order": "higher", "format": "cash"}],
  "achievements": [
    {"id": "first", "title": "First", "description": "Finish one", "steps": 1},
    {"id": "diamonds", "title": "Diamonds", "description": "Find 25", "steps": 25}
  ]
})";

// run is constructed in the initialiser list, so the services are in place before the body creates
// the component's object. The component's own sign-in starts once the clock runs.
struct Game {
  explicit Game(bool offline = false) : run({.offline = offline, .definitions = kDefinitions}) {
    board = &GameObject::Create("AdsLoader").AddComponent<LeaderBoard>();
  }
  // Past the service's answer to whatever was asked last.
  void Answer() { run.Run(GameServices::kAnswerSeconds + 0.05); }
  ServicesRun run;
  LeaderBoard* board = nullptr;
};

TEST(LeaderBoardTest, StartSignsInAMomentLaterOrLogsTheFailure) {
  for (const bool offline : {false, true}) {
    LogCapture log;
    Game g(offline);
    // A tenth of a second is enough for the component to start but shorter than the service's
    // delay, so the sign-in is still pending.
    g.run.Run(0.1);
    EXPECT_FALSE(g.board->IsLogin()) << "the answer comes later";
    g.Answer();
    EXPECT_EQ(g.board->IsLogin(), !offline);
    EXPECT_EQ(log.Contains("Login Sucess "), !offline);
    EXPECT_EQ(log.Contains("Login failed "), offline);
  }
}

TEST(LeaderBoardTest, AShowPressWhileSignedOutSignsInInsteadAndTheNextPressShows) {
  struct Case {
    // A pointer to the button handler lets both screens go through the same steps.
    void (LeaderBoard::*press)();
    GameServicesScreen screen;
  } cases[] = {{&LeaderBoard::OnShowLeaderBoardUI, GameServicesScreen::Leaderboards},
               {&LeaderBoard::OnShowAchievementsUI, GameServicesScreen::Achievements}};
  for (const Case& c : cases) {
    // Starting offline makes the component's first sign-in fail, which leaves the player signed
    // out with the service reachable again below.
    Game g(true);
    g.Answer();
    ASSERT_FALSE(g.board->IsLogin());
    GameServices::SetSignInFails(false);  // back online
    LogCapture log;
    (g.board->*c.press)();
    EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
    g.Answer();
    EXPECT_TRUE(log.Contains("Login Sucess "));
    EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None) << "nothing shown on that press";
    (g.board->*c.press)();
    EXPECT_EQ(GameServices::screenShowing(), c.screen);
  }
}

TEST(LeaderBoardTest, PostsWhileSignedOutAreDroppedNotQueued) {
  Game g(true);
  g.Answer();
  // The capture begins after the failed sign-in has been logged; otherwise that line would break
  // the check for an empty log.
  LogCapture log;
  g.board->OnAddScoreToLeaderBorad("cash", 250);
  g.board->AchivementIncrement("diamonds", 3);
  g.board->AchivementProgress("first", 100.f);
  g.Answer();
  EXPECT_TRUE(log.Lines().empty()) << "nothing logged";
  GameServices::SetSignInFails(false);
  g.board->LogIn();
  g.Answer();
  // Signing in first gives queued posts the chance to arrive. The empty board and zero steps below
  // then show that they were dropped.
  ASSERT_TRUE(g.board->IsLogin());
  EXPECT_FALSE(GameServices::PlayerBest("cash").has_value());
  EXPECT_EQ(GameServices::Achievement("diamonds")->currentSteps, 0);
  EXPECT_FALSE(GameServices::Achievement("first")->unlocked());
}

TEST(LeaderBoardTest, ScoresAreKeptExactlyAndTheAnswerIsLogged) {
  Game g;
  g.Answer();
  LogCapture log;
  g.board->OnAddScoreToLeaderBorad("cash", 250);
  g.Answer();
  EXPECT_TRUE(log.Contains("Update Score Success 250"));
  EXPECT_EQ(GameServices::PlayerBest("cash"), 250);
  // A 32-bit float would round 2147483647 to 2147483648, and 2^40, 1099511627776, does not fit in
  // 32 bits, so narrowing to either type shows. The scores rise because this board keeps the
  // highest.
  for (const int64_t score : {int64_t{std::numeric_limits<int32_t>::max()}, int64_t{1} << 40}) {
    g.board->OnAddScoreToLeaderBorad("cash", score);
    g.Answer();
    EXPECT_EQ(GameServices::PlayerBest("cash"), score);
    EXPECT_TRUE(log.Contains("Update Score Success " + std::to_string(score)));
  }
  // An id missing from the definitions is still answered, with a failure line carrying the score.
  g.board->OnAddScoreToLeaderBorad("no_such_board", 250);
  g.Answer();
  EXPECT_TRUE(log.Contains("Update Score Fail 250"));
}

TEST(LeaderBoardTest, AnIncrementalAchievementUnlocksOnItsLastStepWithTheDate) {
  Game g;
  g.Answer();
  g.board->AchivementIncrement("diamonds", 24);
  g.Answer();
  EXPECT_EQ(GameServices::Achievement("diamonds")->currentSteps, 24);
  EXPECT_FALSE(GameServices::Achievement("diamonds")->unlocked());
  // 24 + 5 would be 29; the count stops at the defined 25 and the achievement unlocks.
  g.board->AchivementIncrement("diamonds", 5);
  // Read before Answer() moves the clock on, and cut to whole seconds to match the stored unlock
  // time.
  const auto at = std::chrono::floor<std::chrono::seconds>(Time::wallClock());
  g.Answer();
  const auto diamonds = GameServices::Achievement("diamonds");
  EXPECT_EQ(diamonds->currentSteps, 25);
  EXPECT_EQ(diamonds->unlockedAt, at);
  g.board->AchivementProgress("first", 100.f);
  g.Answer();
  EXPECT_TRUE(GameServices::Achievement("first")->unlocked());
}

TEST(LeaderBoardTest, SignOutStoresWasUserLoginZeroEvenWhenNobodyWasSignedIn) {
  for (const bool signedIn : {true, false}) {
    Game g(!signedIn);
    g.Answer();
    ASSERT_EQ(g.board->IsLogin(), signedIn);
    // Leaves a screen open, so the last check also shows that signing out closes it.
    if (signedIn) g.board->OnShowLeaderBoardUI();
    // 7 is neither the expected 0 nor the default -1, so reading 0 proves that OnLogOut wrote the
    // key, with or without a signed-in player.
    PlayerPrefs::SetInt(LeaderBoard::kWasUserLoginKey, 7);
    g.board->OnLogOut();
    EXPECT_EQ(PlayerPrefs::GetInt(LeaderBoard::kWasUserLoginKey, -1), 0);
    EXPECT_FALSE(g.board->IsLogin());
    EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
  }
}

}  // namespace
}  // namespace fr::test
