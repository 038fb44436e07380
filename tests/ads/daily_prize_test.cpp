/*
 * Checks the daily prize: claiming it into the wallet and the stored keys, the shape of the prize
 * table, the labels and the chapter of a day. The claim test passes its own short calendar and a
 * fixed clock, so the amounts and the day do not depend on the real table or date.
 */
#include "ads/daily_prize.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr::test {
namespace {

TEST(DailyPrize, AClaimPaysTheWalletTheTotalAndRemembersThePrize) {
  Engine engine(EngineConfig::Quiet());
  GameData::SetCash(1200);
  PlayerPrefs::SetInt(DailyPrize::kTotalEarningKey, 3000);
  std::time_t now = 1'750'000'000;
  DailyRewards calendar({{"COINS", 500, ""}, {"COINS", 600, ""}}, [&] { return now; });
  EXPECT_TRUE(DailyPrize::Claim(calendar));
  EXPECT_EQ(GameData::GetCash(), 1700);
  EXPECT_EQ(PlayerPrefs::GetInt(DailyPrize::kTotalEarningKey), 3500);
  EXPECT_EQ(PlayerPrefs::GetInt(DailyPrize::kDailyRewardKey), 500);
  // The clock has not moved since the first claim, so the second finds nothing to pay, and the
  // whole store must compare equal.
  const auto keys = engine.prefs().All();
  EXPECT_FALSE(DailyPrize::Claim(calendar)) << "nothing available: nothing paid, no key of ours changes";
  EXPECT_EQ(GameData::GetCash(), 1700);
  EXPECT_EQ(engine.prefs().All(), keys);
}

TEST(DailyPrize, TheTableRisesWithABiggerPrizeEverySeventhDay) {
  const auto& p = DailyPrize::Prizes();
  ASSERT_GE(p.size(), 28u);
  for (size_t d = 1; d < p.size(); ++d) {
    // Index d is day d + 1. The first day of a later week (d = 7, day 8) is left out because it
    // may fall below the big seventh-day prize.
    if ((d + 1) % 7 == 0) {
      EXPECT_GT(p[d].reward, p[d - 1].reward) << "day " << d + 1;
    } else if (d % 7 != 0) {
      EXPECT_GT(p[d].reward, p[d - 1].reward) << "day " << d + 1;
    }
  }
  for (size_t d = 6; d < p.size(); d += 7)
    for (size_t o = d - 6; o < d; ++o) EXPECT_GT(p[d].reward, p[o].reward) << "week day " << d + 1;
}

TEST(DailyPrize, LabelsAndChapters) {
  EXPECT_EQ(DailyPrize::Label({"COINS", 500, ""}), "500 CASH");
  for (int amount = 100; amount <= 700; amount += 100)
    EXPECT_EQ(DailyPrize::Label({"COINS", amount, ""}), std::to_string(amount) + " CASH");
  // Four days share a chapter: day 9 gives (9 - 1) / 4 = 2. From day 29 it stays at 7, and day 0
  // gives 0.
  struct Case {
    int day, chapter;
  } cases[] = {{1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {24, 5}, {25, 6}, {28, 6}, {29, 7}, {400, 7}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(DailyPrize::ChapterForDay(c.day), c.chapter) << "day " << c.day;
}

TEST(DailyPrize, TheScreenStartLogsTheStoredEarning) {
  Engine engine(EngineConfig::Quiet());
  PlayerPrefs::SetInt(DailyPrize::kEarningKey, 42);
  LogCapture log;
  DailyPrize::LogStartPrize();
  EXPECT_TRUE(log.Contains("Start Prize = 42"));
}

}  // namespace
}  // namespace fr::test
