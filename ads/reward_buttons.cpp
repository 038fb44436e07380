#include "ads/reward_buttons.h"

#include <string>

#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/toast.h"
#include "progress/game_data.h"

namespace fr {

namespace {

using K = OnRewardedComplete;

void RequestRewardedVideo() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) {
    ads->FreeCash();
    return;
  }
  Log::Warning("No ad facade (AdsLoader) is running; the rewarded video is not asked for.");
}

}  // namespace

bool RewardButtons::Online() {
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

void RewardButtons::WatchVideo(std::string_view kind) {
  if (!Online()) {
    Toast::Show(kNoInternetConnection);
    return;
  }
  if (kind == kFreeCash) {
    PlayerPrefs::SetString(K::kCashExtrasKey, kFreeCash);
    RequestRewardedVideo();
    PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 0);
    PlayerPrefs::SetInt(K::kEarn1000Key, 0);
    PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
    PlayerPrefs::SetInt(K::kSuccessRewardKey, 0);
  } else if (kind == kDoubleDailyReward) {
    PlayerPrefs::SetString(K::kCashExtrasKey, kDoubleDailyReward);
  }
}

void RewardButtons::DoubleReward() {
  if (!Online()) {
    Toast::Show(kNoInternet);
    return;
  }
  PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 1);
  PlayerPrefs::SetInt(K::kEarn1000Key, 0);
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  RequestRewardedVideo();
}

void RewardButtons::XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum) {
  if (!Online()) {
    Toast::Show(kNoInternet);
    return;
  }
  if (missionNum < 0 || static_cast<size_t>(missionNum) >= rewardCoin.size()) {
    Log::Warning("Double reward: stored mission " + std::to_string(missionNum) +
                 " has no reward; no video is asked for. Complete a mission first.");
    return;
  }
  RequestRewardedVideo();
  PlayerPrefs::SetInt(K::kSuccessRewardKey, 1);
  PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 0);
  PlayerPrefs::SetInt(K::kEarn1000Key, 0);
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  PlayerPrefs::SetInt(K::kSucRewardKey,
                      GameData::SaturatingAdd(rewardCoin[static_cast<size_t>(missionNum)],
                                              rewardCoin[static_cast<size_t>(missionNum)]));
}

void RewardButtons::FreeCashAd() {
  if (!Online()) return;
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  PlayerPrefs::SetInt(K::kEarn1000Key, 1);
}

void RewardButtons::FreeCashAdComplete() {
  if (Online()) PlayerPrefs::SetInt(K::kEarn1000Key, 1);
}

void RewardButtons::FreeCashVideo() {
  if (Online()) RequestRewardedVideo();
}

}  // namespace fr
