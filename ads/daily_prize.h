// The game's side of the daily prize: the prize table, what a claim pays,
// the day labels and the chapter that holds a day. The calendar itself (which
// prize is claimable when) is the daily-rewards package's (DailyRewards).
//
// The daily-prize screen calls, in this order: when it has built its day list,
// Label for every day's amount label, ChapterForDay(calendar.dayno()) for the
// chapter to slide in, then LogStartPrize; its claim button calls Claim and
// its double button (CarSelection::DoubleReward) DoubleLastPrize.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "kernel/pref_keys.h"
#include "platform/daily_rewards.h"

namespace fr {

class DailyPrize {
 public:
  static constexpr const char* kTotalEarningKey = pref_keys::kTotalEarningKey;  // sum of every daily prize claimed
  static constexpr const char* kDailyRewardKey = pref_keys::kDailyRewardKey;    // the last daily prize claimed
  static constexpr const char* kEarningKey = pref_keys::kEarningKey;            // read at screen start, logged only
  // 1 from a claim until the video doubling it has paid: one doubling per claim.
  static constexpr const char* kDoubleOfferKey = pref_keys::kDoubleOfferKey;

  static constexpr int kDaysPerChapter = 4;
  static constexpr int kChapterCount = 8;

  // The 28 daily prizes: amounts rising day by day, a bigger one every seventh day.
  static const std::vector<DailyReward>& Prizes();

  // The claim button: with a prize available, the calendar's claim listeners
  // run, the prize is paid (Pay), the calendar records the claim and the
  // doubling is offered; with none nothing is paid and no key changes.
  // Returns whether a prize was paid.
  static bool Claim(DailyRewards& calendar);
  // Whether the last claim may still be doubled by a video.
  static bool DoubleOffered();
  // The doubled prize, while offered: asks for the video paying the last
  // prize again (RewardButtons::DoubleReward); the offer is taken back once
  // that video has paid, and stays after one that did not finish. Returns
  // whether the video plays; without an offer nothing is asked for.
  static bool DoubleLastPrize();
  // "TotalEarning" += amount, cash += amount, "dailyReward" = amount.
  static void Pay(const DailyReward& prize);

  // "500 CASH" for an amount of 500.
  static std::string Label(const DailyReward& prize);
  // The chapter (0..7) holding DAYNO: 4 or less → 0, 5–8 → 1, ..., above 28 → 7.
  static int ChapterForDay(int dayno);
  // "Start Prize = " and the value of "Earning".
  static void LogStartPrize();
};

}  // namespace fr
