/*
 * Pays the wallet for a finished rewarded video, choosing the amount from flags in the preferences
 * store and clearing the pending flag afterwards.
 */
#include "ads/on_rewarded_complete.h"

#include "ads/daily_prize.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr {

void OnRewardedComplete::GiveReward() {
  if (PlayerPrefs::GetInt(kGamePlayRewardKey, 0) != 0) return;
  if (PlayerPrefs::GetInt(kFreeCashKey, 0) != 1) return;
  const int32_t doubleDaily = PlayerPrefs::GetInt(kDoubleDailyRewardKey, 0);
  const int32_t earn1000 = PlayerPrefs::GetInt(kEarn1000Key, 0);
  const int32_t success = PlayerPrefs::GetInt(kSuccessRewardKey, 0);
  const int32_t before = GameData::GetCash();
  // The 100 is paid only when no special flag is set; with Earn1000 alone the payment is 1000, not
  // 1100.
  if (doubleDaily == 0 && earn1000 == 0 && success == 0) {
    GameData::AddCash(kFreeCashAmount);
  } else if (doubleDaily == 1) {
    // A stored daily prize of 500 pays 500, or 1500 with Earn1000 set. This branch comes before
    // the mission bonus, whose flag then stays set.
    GameData::AddCash(PlayerPrefs::GetInt(DailyPrize::kDailyRewardKey, 0));
    PlayerPrefs::SetInt(kDoubleDailyRewardKey, 0);
  } else if (success == 1) {
    GameData::AddCash(PlayerPrefs::GetInt(kSucRewardKey, 0));
    PlayerPrefs::SetInt(kSuccessRewardKey, 0);
  }
  if (earn1000 == 1) GameData::AddCash(kEarn1000Amount);
  PlayerPrefs::SetInt(kFreeCashKey, 0);
  // Widened to 64 bits so that the subtraction cannot overflow.
  Log::Info("Rewarded video paid " + std::to_string(static_cast<int64_t>(GameData::GetCash()) - before) + ", cash " +
            std::to_string(GameData::GetCash()));
}

void GiveRewardForFinishedVideo(std::string_view network) {
  if (OnRewardedComplete* receiver = OnRewardedComplete::instance.Get()) {
    receiver->GiveReward();
    return;
  }
  Log::Warning(std::string(network) +
               ": a rewarded video finished but no OnRewardedComplete is registered; the reward is lost. "
               "Keep one on the ad facade's object.");
}

}  // namespace fr
