/*
 * Builds the prize table, pays claims into the saved totals and the player's cash, and guards the
 * doubling by video with one saved flag. Claim sets that flag after the calendar has paid through
 * Pay, DoubleLastPrize requires it, and the callback given to the video clears it.
 */
#include "ads/daily_prize.h"

#include <algorithm>

#include "ads/reward_buttons.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr {

namespace {

std::vector<DailyReward> MakePrizes() {
  std::vector<DailyReward> prizes;
  for (int day = 1; day <= 28; ++day) {
    // Day 1 gives 100, day 6 gives 350 and day 8 gives 450; day 7 gives 1000, day 21 gives 3000
    // and day 28 gives 5000.
    const bool weekEnd = day % 7 == 0;
    // Every seventh day a chest worth a week's play; the last one the biggest.
    const int32_t amount = weekEnd ? (day == 28 ? 5000 : 1000 * (day / 7)) : 100 + 50 * (day - 1);
    prizes.push_back({"COINS", amount, weekEnd ? "daily_chest" : "daily_coins"});
  }
  return prizes;
}

}  // namespace

const std::vector<DailyReward>& DailyPrize::Prizes() {
  // Built once on first use, so the returned reference stays valid for later callers.
  static const std::vector<DailyReward> prizes = MakePrizes();
  return prizes;
}

void DailyPrize::Pay(const DailyReward& prize) {
  const int32_t a = prize.reward;
  // The saturating sum keeps a very large total from wrapping round to a negative one.
  PlayerPrefs::SetInt(kTotalEarningKey, GameData::SaturatingAdd(PlayerPrefs::GetInt(kTotalEarningKey, 0), a));
  GameData::AddCash(a);
  PlayerPrefs::SetInt(kDailyRewardKey, a);
}

bool DailyPrize::Claim(DailyRewards& calendar) {
  // A refused claim returns before the flag is touched, so an earlier offer stays open. Offers do
  // not add up: a new claim sets the same 1 again.
  if (!calendar.Claim(&DailyPrize::Pay)) return false;
  PlayerPrefs::SetInt(kDoubleOfferKey, 1);
  return true;
}

bool DailyPrize::DoubleOffered() { return PlayerPrefs::GetInt(kDoubleOfferKey, 0) == 1; }

bool DailyPrize::DoubleLastPrize() {
  if (!DoubleOffered()) {
    Log::Info("Daily prize: there is no claim to double; claim today's prize first.");
    return false;
  }
  // The offer is used up only by the doubled prize paid: a video that does not finish leaves it.
  return RewardButtons::DoubleReward([] { PlayerPrefs::SetInt(kDoubleOfferKey, 0); });
}

std::string DailyPrize::Label(const DailyReward& prize) { return std::to_string(prize.reward) + " CASH"; }

int DailyPrize::ChapterForDay(int dayno) {
  if (dayno <= kDaysPerChapter) return 0;
  // Taking one off first keeps a chapter's last day inside it: day 8 gives 7 / 4 = 1, day 9 gives
  // 2. The cap holds days from 33 on in chapter 7.
  return std::min((dayno - 1) / kDaysPerChapter, kChapterCount - 1);
}

void DailyPrize::LogStartPrize() { Log::Info("Start Prize = " + std::to_string(PlayerPrefs::GetInt(kEarningKey, 0))); }

}  // namespace fr
