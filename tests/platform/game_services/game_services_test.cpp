/*
 * Exercises leaderboards, achievements and their screens on a simulated run whose time the tests
 * advance. Signed performs the order the service needs: definitions, Initialize, Activate,
 * Authenticate, then enough time for the answer. A report shows in the boards and achievements at
 * once, but its callback comes later, so tests either go through Ask, which waits, or pass an
 * empty callback and read the state. Tests of stored data open a second run on the same folder
 * after the first has ended.
 */
#include "platform/game_services.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/input.h"
#include "platform/toast.h"
#include "platform/ui.h"
#include "tests/services_run.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

// The two boards cover both orders, and only "lap" has targets. Its scores are milliseconds, so
// 45000 is 45 s. "first" has no steps and unlocks as a whole, while "cars" counts up to 6.
constexpr const char* kDefinitions = R"({
  "leaderboards": [
    {"id": "lap", "title": "Lap", "order": "lower", "format": "time",
     "targets": [{"name": "Gold target", "score": 45000}, {"name": "Bronze target", "score": 75000}]},
    {"id": "drift", "title": "Drift", "order": "higher", "format": "number"}
  ],
  "achievements": [
    {"id": "first", "title": "First Finish", "description": "Complete any mission"},
    {"id": "cars", "title": "Full Garage", "description": "Own every car", "steps": 6}
  ]
})";

// A run with the service set up and (unless asked) the player signed in.
struct Signed {
  // The comma expression puts the definitions into o before run is built from it; the constructor
  // body would be too late, as run already exists by then.
  explicit Signed(ServicesRunOptions o = {}, bool signIn = true) : run((o.definitions = kDefinitions, o)) {
    GameServices::Initialize({});
    GameServices::Activate();
    if (!signIn) return;
    GameServices::Authenticate([this](bool ok) { signedIn = ok; });
    Answer();
  }
  // The extra 0.05 s carries the run past the answer delay instead of ending right on it.
  void Answer() { run.Run(GameServices::kAnswerSeconds + 0.05); }
  // Calls an operation and returns what its callback said, once it said it.
  template <class F>
  std::optional<bool> Ask(F call) {
    std::optional<bool> result;
    // The callback writes to a local by reference, so the wait for the answer has to happen before
    // this function returns.
    call([&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "answers come later";
    Answer();
    return result;
  }
  ServicesRun run;
  bool signedIn = false;
};

std::vector<std::string> Texts(GameObject& root) {
  std::vector<std::string> out;
  for (Text* t : root.GetComponentsInChildren<Text>()) out.push_back(t->text);
  return out;
}

// Compares whole texts, so "Player" is not satisfied by a longer line that contains it. With no
// screen open the answer is false.
bool Shows(const std::string& text) {
  GameObject* root = GameObject::Find("GameServicesScreen");
  if (!root) return false;
  for (const std::string& t : Texts(*root))
    if (t == text) return true;
  return false;
}

// 62350 ms is 1 min 2.35 s, and an hour stays in minutes as 60:00.00. The smallest int64_t has no
// positive counterpart, so it cannot be formatted by negating it first.
TEST(GameServicesTest, FormatScoreWritesTimesCashAndNumbersAsABoardShowsThem) {
  struct Case {
    ScoreFormat format;
    int64_t score;
    const char* shown;
  } cases[] = {{ScoreFormat::Time, 62350, "1:02.35"},
               {ScoreFormat::Time, 0, "0:00.00"},
               {ScoreFormat::Time, 3600000, "60:00.00"},
               {ScoreFormat::Number, 1234567, "1,234,567"},
               {ScoreFormat::Number, 999, "999"},
               {ScoreFormat::Cash, 25000, "$25,000"},
               {ScoreFormat::Number, -1500, "-1,500"},
               {ScoreFormat::Number, std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(FormatScore(c.format, c.score), c.shown);
}

TEST(GameServicesTest, EveryOperationNeedsTheServiceSetUpAndASignedInPlayer) {
  {
    Signed g({}, false);
    EXPECT_EQ(g.Ask([](auto done) { GameServices::ReportScore(10, "drift", done); }), false);
    GameServices::ShowLeaderboardUI();
    EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
    EXPECT_EQ(g.Ask([](auto done) { GameServices::Authenticate(done); }), true);
    EXPECT_EQ(g.Ask([](auto done) { GameServices::ReportScore(10, "drift", done); }), true);
    // A sign-out while a sign-in is under way wins.
    GameServices::SignOut();
    std::optional<bool> late;
    GameServices::Authenticate([&](bool ok) { late = ok; });
    GameServices::SignOut();
    g.Answer();
    // A cancelled sign-in still answers, with false, so a caller waiting on the callback is not
    // left hanging.
    EXPECT_EQ(late, false);
    EXPECT_FALSE(GameServices::authenticated());
  }
  // This run skips Initialize and Activate, so Authenticate answers false and logs the reason.
  ServicesRun fresh({.definitions = kDefinitions});
  LogCapture log;
  std::optional<bool> answer;
  GameServices::Authenticate([&](bool ok) { answer = ok; });
  fresh.Run(1.0);
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(log.Contains("cannot sign in before Initialize and Activate"));
}

TEST(GameServicesTest, ABoardKeepsThePlayersBestInItsOwnOrderRankedAmongItsTargets) {
  Signed g;
  // The best score is in the middle of both lists, so keeping the first or the last report would
  // fail.
  for (const int64_t ms : {80000, 61000, 70000}) GameServices::ReportScore(ms, "lap", {});
  for (const int64_t points : {1200, 3400, 2000}) GameServices::ReportScore(points, "drift", {});
  g.Answer();
  EXPECT_EQ(GameServices::PlayerBest("lap"), 61000) << "lower is better";
  EXPECT_EQ(GameServices::PlayerBest("drift"), 3400) << "higher is better";
  const auto lap = GameServices::BoardEntries("lap");
  // Two targets and the player: 45000, 61000, 75000 in ascending order, which puts the player
  // second.
  ASSERT_EQ(lap.size(), 3u);
  EXPECT_EQ(lap[0].name, "Gold target");
  EXPECT_TRUE(lap[1].isPlayer);
  EXPECT_EQ(lap[1].rank, 2);
  EXPECT_EQ(lap[1].score, 61000);
  // Reaching a target's mark ranks above it.
  GameServices::ReportScore(45000, "lap", {});
  // Read without waiting for an answer, as the report counts at once. The player now ties with the
  // gold target at 45000 and is placed first.
  EXPECT_TRUE(GameServices::BoardEntries("lap")[0].isPlayer);
  EXPECT_TRUE(GameServices::BoardEntries("unknown").empty());
}

TEST(GameServicesTest, ProgressAndIncrementsFollowTheAchievementsKind) {
  Signed g;
  auto progress = [&](const char* id, double p) {
    return g.Ask([&](auto done) { GameServices::ReportProgress(id, p, done); });
  };
  auto increment = [&](const char* id, int n) {
    return g.Ask([&](auto done) { GameServices::IncrementAchievement(id, n, done); });
  };
  // The report is accepted although it unlocks nothing: true means it was taken, not that the
  // achievement was reached.
  EXPECT_EQ(progress("first", 99.9), true);
  EXPECT_FALSE(GameServices::Achievement("first")->unlocked()) << "a standard one unlocks at 100";
  EXPECT_EQ(increment("first", 1), false) << "not incremental";
  EXPECT_EQ(progress("first", 100.0), true);
  EXPECT_TRUE(GameServices::Achievement("first")->unlocked());
  EXPECT_EQ(Toast::current(), "Achievement unlocked: First Finish");

  EXPECT_EQ(progress("cars", 50.0), true);  // 3 of 6
  EXPECT_EQ(GameServices::Achievement("cars")->currentSteps, 3);
  // 20% of 6 steps is 1.2, below the 3 already held, so the call succeeds and changes nothing.
  EXPECT_EQ(progress("cars", 20.0), true);
  EXPECT_EQ(GameServices::Achievement("cars")->currentSteps, 3) << "never back";
  // NaN compares false with everything, so a plain range test can let it through; it has to be
  // refused explicitly.
  EXPECT_EQ(progress("cars", std::nan("")), false);
  EXPECT_EQ(increment("cars", 0), false);
  EXPECT_EQ(increment("cars", -2), false);
  // Adding this to the 3 steps held would overflow an int. The count has to stop at 6 instead,
  // which also unlocks the achievement.
  EXPECT_EQ(increment("cars", std::numeric_limits<int>::max()), true);
  EXPECT_EQ(GameServices::Achievement("cars")->currentSteps, 6);
  EXPECT_TRUE(GameServices::Achievement("cars")->unlocked());
  EXPECT_EQ(increment("nothing", 1), false);
}

TEST(GameServicesTest, ScoresAndAchievementsOutliveTheRunAndASignedOutStart) {
  TempDir dir;
  {
    Signed g({.folder = dir.path()});
    // 8,589,934,592 does not fit in 32 bits, so a narrowing anywhere on the way to the file and
    // back would show.
    GameServices::ReportScore(int64_t{1} << 33, "drift", {});
    GameServices::IncrementAchievement("cars", 2, {});
    GameServices::ReportProgress("first", 100.0, {});
    g.Answer();
  }
  // Starts a day later and without signing in, so these values can only come from the folder, and
  // the unlock time must be the stored one, not the time of loading.
  Signed g({.folder = dir.path(), .start = kMonday + 24h}, false);
  EXPECT_EQ(GameServices::PlayerBest("drift"), int64_t{1} << 33);
  EXPECT_EQ(GameServices::Achievement("cars")->currentSteps, 2);
  EXPECT_EQ(GameServices::Achievement("first")->unlockedAt, kMonday) << "whole seconds of the wall clock";
  EXPECT_EQ(GameServices::playerName(), "Player");
}

TEST(GameServicesTest, AnUnlockTimeNoClockCanHoldSkipsItsRowAndLeavesItInTheFile) {
  TempDir dir;
  {
    Signed g({.folder = dir.path()});
    GameServices::ReportProgress("first", 100.0, {});
    GameServices::IncrementAchievement("cars", 2, {});
    g.Answer();
  }
  const std::string file = (dir.path() / GameServices::kFileName).string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Edited between two runs, while no service is using the file. The value is the largest a 64-bit
  // integer holds.
  EXPECT_EQ(sqlite3_exec(db, "UPDATE achievements SET unlocked_at = 9223372036854775807 WHERE id = 'first'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  LogCapture log;
  {
    Signed g({.folder = dir.path(), .start = kMonday + 24h});
    EXPECT_TRUE(log.Contains("has 1 unreadable achievement rows; they are skipped and left in the file"));
    EXPECT_EQ(GameServices::Achievement("cars")->currentSteps, 2);
    // The damaged row counts as not unlocked, while the "cars" row beside it still loads.
    EXPECT_FALSE(GameServices::Achievement("first")->unlockedAt);
  }
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT unlocked_at FROM achievements WHERE id = 'first'", -1, &read, nullptr);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  // Read straight from the file to show that the second run neither rewrote nor removed the row it
  // skipped.
  EXPECT_EQ(sqlite3_column_int64(read, 0), std::numeric_limits<int64_t>::max());
  // The statement has to be finalized first, because sqlite3_close refuses to close a connection
  // that still has one.
  sqlite3_finalize(read);
  sqlite3_close(db);
}

TEST(GameServicesTest, BadDefinitionsAreSkippedOneByOneWithALogLine) {
  // Created before the run, because the definitions are read and their warnings logged while the
  // run is set up.
  LogCapture log;
  {
    ServicesRun run({.definitions = R"({
    "leaderboards": [
      {"id": "ok", "title": "Fine", "order": "higher", "format": "cash"},
      {"id": "ok", "title": "Again", "order": "higher", "format": "cash"},
      {"id": "sideways", "title": "Odd", "order": "sideways", "format": "cash"},
      {"id": "badtarget", "title": "T", "order": "lower", "format": "time", "targets": [{"name": "x", "score": 1.5}]},
      42
    ],
    "achievements": [
      {"id": "a", "title": "A", "description": "d", "steps": 0},
      {"id": "b", "title": "B", "description": "d", "steps": 3},
      {"id": "c", "title": "", "description": "d"}
    ]})"});
    ASSERT_EQ(GameServices::Leaderboards().size(), 1u);
    EXPECT_EQ(GameServices::Leaderboards()[0].title, "Fine");
    ASSERT_EQ(GameServices::Achievements().size(), 1u);
    EXPECT_EQ(GameServices::Achievements()[0].definition.id, "b");
    // One warning each for the repeated id, the unknown order, the fractional target score, the
    // bare 42, the zero steps and the empty title. A bad target drops its whole board.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
  }

  ServicesRun broken({.definitions = "{ not json"});
  EXPECT_TRUE(GameServices::Leaderboards().empty());
  EXPECT_TRUE(log.Contains("not a JSON object"));
}

TEST(GameServicesTest, TheScreensShowTheBoardsAndTheAchievementsAndClose) {
  Signed g;
  GameServices::ReportScore(61000, "lap", {});
  GameServices::IncrementAchievement("cars", 2, {});
  g.Answer();

  GameServices::ShowLeaderboardUI();
  g.run.Run(0.1);
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Leaderboards);
  EXPECT_TRUE(Shows("Lap"));
  EXPECT_TRUE(Shows("1:01.00"));
  EXPECT_TRUE(Shows("Signed in as"));
  EXPECT_TRUE(Shows("Player"));
  EXPECT_TRUE(Shows("YOU"));  // on the player's own row
  // 61000 falls between the targets of 45000 and 75000, hence rank 2 of 3.
  EXPECT_TRUE(Shows("Your best: 1:01.00, rank 2 of 3."));
  // The other board, picked on the left.
  GameObject* drift = GameObject::Find("GameServicesScreen/Window/Boards/drift");
  ASSERT_NE(drift, nullptr);
  ASSERT_TRUE(drift->GetComponent<Button>()->Click());
  g.run.Run(0.1);
  EXPECT_TRUE(Shows("Highest first"));
  EXPECT_TRUE(Shows("No score yet. Your best shows here once you post one."));
  // A new best while the screen is open shows at once.
  GameServices::ReportScore(2500, "drift", {});
  g.run.Run(0.1);
  EXPECT_TRUE(Shows("2,500"));

  // Opened over the leaderboards without closing them first: the achievements take their place.
  GameServices::ShowAchievementsUI();
  g.run.Run(0.1);
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Achievements);
  EXPECT_TRUE(Shows("0 of 2 unlocked"));
  EXPECT_TRUE(Shows("Locked"));
  EXPECT_TRUE(Shows("2 / 6"));
  GameServices::ReportProgress("first", 100.0, {});
  g.run.Run(0.1);
  // The date is that of the run's default start, kMonday, and the open screen picks up the unlock
  // without being reopened.
  EXPECT_TRUE(Shows("Unlocked 2025-05-12"));
  EXPECT_TRUE(Shows("1 of 2 unlocked"));

  GameObject* close = GameObject::Find("GameServicesScreen/Window/Header/Close");
  ASSERT_NE(close, nullptr);
  close->GetComponent<Button>()->Click();
  g.run.Run(0.1);
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
  // Closing must leave nothing for Find to return, which is also what makes Shows answer false
  // afterwards.
  EXPECT_EQ(GameObject::Find("GameServicesScreen"), nullptr);

  // The back key closes it too.
  GameServices::ShowLeaderboardUI();
  g.run.Run(0.1);
  g.run.engine.input().SetKey(KeyCode::Escape, true);
  g.run.Run(0.1);
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
}

}  // namespace
}  // namespace fr::test
