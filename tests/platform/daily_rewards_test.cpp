#include "platform/daily_rewards.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/toast.h"

namespace fr::test {
namespace {

// Local noon on DAY of January 2025 (1-based).
std::time_t Noon(int day, int hour = 12) {
  std::tm tm{};
  tm.tm_year = 125;
  tm.tm_mon = 0;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

class DailyRewardsTest : public ::testing::Test {
 protected:
  DailyRewardsTest() : engine_(EngineConfig::Quiet()) {}
  DailyRewards Calendar(int prizes = 3) {
    std::vector<DailyReward> list;
    for (int i = 1; i <= prizes; ++i) list.push_back({"COINS", 100 * i, ""});
    return DailyRewards(list, [this] { return now_; });
  }
  int Claim(DailyRewards& cal) {
    int paid = 0;
    cal.Claim([&](const DailyReward& r) { paid = r.reward; });
    return paid;
  }
  Engine engine_;
  std::time_t now_ = Noon(10);
};

TEST_F(DailyRewardsTest, OneClaimPerCalendarDayTakingTheNextPrizeAndWrapping) {
  DailyRewards cal = Calendar();
  EXPECT_EQ(cal.availableReward(), 1);
  EXPECT_EQ(cal.dayno(), 1);
  std::vector<int> heard;
  cal.onClaimPrize.AddListener([&](int n) { heard.push_back(n); });
  EXPECT_EQ(Claim(cal), 100);
  EXPECT_EQ(cal.availableReward(), 0);
  EXPECT_EQ(cal.dayno(), 1) << "today's prize was day 1";
  now_ = Noon(10, 23);
  EXPECT_EQ(Claim(cal), 0) << "a second claim the same day pays nothing";
  EXPECT_EQ(Toast::current().rfind("Next prize in 1h 00m", 0), 0u) << Toast::current();
  now_ = Noon(11, 0) + 60;  // just after midnight
  EXPECT_EQ(Claim(cal), 200);
  now_ = Noon(20);  // days missed do not matter: the next prize is the next day's
  EXPECT_EQ(Claim(cal), 300);
  now_ = Noon(21);
  cal.Refresh();
  EXPECT_EQ(cal.availableReward(), 1) << "after the last prize the list starts again";
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(DailyRewardsTest, ASetBackClockNeverOpensASecondClaimOnTheSameDay) {
  DailyRewards cal = Calendar();
  EXPECT_EQ(Claim(cal), 100);
  now_ = Noon(9);  // the clock goes back a day
  EXPECT_EQ(Claim(cal), 0);
  now_ = Noon(11);  // forward again to a day not claimed
  EXPECT_EQ(Claim(cal), 200);
  now_ = Noon(13);  // someone moves the clock ahead, claims, and puts it back
  EXPECT_EQ(Claim(cal), 300);
  now_ = Noon(12);
  EXPECT_EQ(Claim(cal), 0) << "the latest time seen counts, not the clock";
  // A fresh calendar (the game restarted) reads the same stored state.
  DailyRewards again = Calendar();
  EXPECT_EQ(again.availableReward(), 0);
}

TEST_F(DailyRewardsTest, BadStoredStateCountsFromDayOneWithoutLosingTheRest) {
  PlayerPrefs::SetInt(DailyRewards::kNextDayKey, 17);
  PlayerPrefs::SetString(DailyRewards::kLatestSeenKey, "soon");
  LogCapture log;
  DailyRewards cal = Calendar();
  EXPECT_EQ(cal.availableReward(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace fr::test
