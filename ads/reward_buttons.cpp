#include "ads/reward_buttons.h"

#include <string>

#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/toast.h"
#include "progress/game_data.h"

namespace fr {

namespace {

using K = OnRewardedComplete;

// Asks for the "Rewarded" placement; true when a video is on screen for it.
bool RequestRewardedVideo() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) {
    ads->FreeCash();
    if (!Application::isMobilePlatform()) {
      Toast::Show(RewardButtons::kVideosOnPhonesOnly);
      return false;
    }
    return AdNetwork::OnScreen().has_value();
  }
  Log::Warning("No ad facade (AdsLoader) is running; the rewarded video is not asked for.");
  return false;
}

}  // namespace

bool RewardButtons::Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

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

bool RewardButtons::DoubleReward() {
  if (!Online()) {
    Toast::Show(kNoInternet);
    return false;
  }
  PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 1);
  PlayerPrefs::SetInt(K::kEarn1000Key, 0);
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  return RequestRewardedVideo();
}

bool RewardButtons::XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum) {
  if (!Online()) {
    Toast::Show(kNoInternet);
    return false;
  }
  if (missionNum < 0 || static_cast<size_t>(missionNum) >= rewardCoin.size()) {
    Log::Warning("Double reward: stored mission " + std::to_string(missionNum) +
                 " has no reward; no video is asked for. Complete a mission first.");
    return false;
  }
  const bool showing = RequestRewardedVideo();
  PlayerPrefs::SetInt(K::kSuccessRewardKey, 1);
  PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 0);
  PlayerPrefs::SetInt(K::kEarn1000Key, 0);
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  PlayerPrefs::SetInt(K::kSucRewardKey, GameData::SaturatingAdd(rewardCoin[static_cast<size_t>(missionNum)],
                                                                rewardCoin[static_cast<size_t>(missionNum)]));
  return showing;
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
