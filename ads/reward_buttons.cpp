/*
 * Records what a video is worth in PlayerPrefs keys, asks the facade for the video and hands
 * ONPAID to the reward receiver. The buttons that ask for a video pass the same gates: a
 * connection, then no video already playing. AwaitVideo comes last, after the request and the key
 * writes, because it settles whether the reward stays pending. Its answer is what DoubleReward,
 * XDoubleReward and FreeCashVideo return.
 */
#include "ads/reward_buttons.h"

#include <string>
#include <utility>

#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/toast.h"
#include "progress/game_data.h"

namespace fr {

namespace {

using K = OnRewardedComplete;

// True while a video asked for by a button plays: no button asks for another.
bool VideoPlaying() {
  // Without a receiver there is nothing to wait on, so this counts as no video playing.
  const OnRewardedComplete* receiver = OnRewardedComplete::instance.Get();
  if (!receiver || !receiver->awaiting()) return false;
  Log::Info("A rewarded video is playing; the button asks for no other.");
  return true;
}

// Asks for the "Rewarded" placement (which marks a reward as pending).
void RequestRewardedVideo() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) {
    ads->FreeCash();
    if (!RewardButtons::VideosServed()) Log::Info("Rewarded videos play only in the phone versions; nothing is paid.");
    return;
  }
  Log::Warning("No ad facade (AdsLoader) is running; the rewarded video is not asked for.");
}

// After a button's writes: the pending reward waits for the video on screen,
// or is withdrawn when none came up. True when one is on screen.
bool AwaitVideo(std::function<void()> onPaid) {
  if (OnRewardedComplete* receiver = OnRewardedComplete::instance.Get()) return receiver->AwaitVideo(std::move(onPaid));
  Log::Warning("No reward receiver (OnRewardedComplete) is running; nothing can be paid.");
  // RequestRewardedVideo may already have marked a reward as pending; with no receiver to settle
  // it, the mark must not stay behind for a later video.
  OnRewardedComplete::Withdraw();
  return false;
}

}  // namespace

bool RewardButtons::Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

bool RewardButtons::VideosServed() { return Application::isMobilePlatform(); }

void RewardButtons::WatchVideo(std::string_view kind) {
  if (!Online()) {
    Toast::Show(kNoInternetConnection);
    return;
  }
  if (kind == kFreeCash) {
    if (VideoPlaying()) return;
    // The old pending state goes first, so that this button's own keys are written after it and
    // stand.
    K::Withdraw();
    PlayerPrefs::SetString(K::kCashExtrasKey, kFreeCash);
    RequestRewardedVideo();
    PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 0);
    PlayerPrefs::SetInt(K::kEarn1000Key, 0);
    PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
    PlayerPrefs::SetInt(K::kSuccessRewardKey, 0);
    AwaitVideo({});
  } else if (kind == kDoubleDailyReward) {
    PlayerPrefs::SetString(K::kCashExtrasKey, kDoubleDailyReward);
  }
}

// ONPAID reaches the receiver only through the last line; the early returns drop it without a
// call.
bool RewardButtons::DoubleReward(std::function<void()> onPaid) {
  if (!Online()) {
    Toast::Show(kNoInternet);
    return false;
  }
  if (VideoPlaying()) return false;
  K::Withdraw();
  PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 1);
  PlayerPrefs::SetInt(K::kEarn1000Key, 0);
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  RequestRewardedVideo();
  return AwaitVideo(std::move(onPaid));
}

bool RewardButtons::XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum, std::function<void()> onPaid) {
  if (!Online()) {
    Toast::Show(kNoInternet);
    return false;
  }
  // Tested before the withdrawal, so a bad number changes no key. With a table of 3, missions 0 to
  // 2 pass, while -1 and 3 are refused.
  if (missionNum < 0 || static_cast<size_t>(missionNum) >= rewardCoin.size()) {
    Log::Warning("Double reward: stored mission " + std::to_string(missionNum) +
                 " has no reward; no video is asked for. Complete a mission first.");
    return false;
  }
  if (VideoPlaying()) return false;
  K::Withdraw();
  RequestRewardedVideo();
  PlayerPrefs::SetInt(K::kSuccessRewardKey, 1);
  PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, 0);
  PlayerPrefs::SetInt(K::kEarn1000Key, 0);
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  // The reward is added to itself: 500 in the table stores 1000.
  PlayerPrefs::SetInt(K::kSucRewardKey, GameData::SaturatingAdd(rewardCoin[static_cast<size_t>(missionNum)],
                                                                rewardCoin[static_cast<size_t>(missionNum)]));
  return AwaitVideo(std::move(onPaid));
}

void RewardButtons::FreeCashAd() {
  if (!Online() || VideoPlaying()) return;
  K::Withdraw();
  PlayerPrefs::SetInt(K::kGamePlayRewardKey, 0);
  PlayerPrefs::SetInt(K::kEarn1000Key, 1);
}

void RewardButtons::FreeCashAdComplete() {
  if (Online()) PlayerPrefs::SetInt(K::kEarn1000Key, 1);
}

bool RewardButtons::FreeCashVideo() {
  if (!Online() || VideoPlaying()) return false;
  // No withdrawal and no key writes here, unlike the other buttons that ask for a video: the
  // kEarn1000Key that FreeCashAd set has to last until this video pays.
  RequestRewardedVideo();
  return AwaitVideo({});
}

}  // namespace fr
