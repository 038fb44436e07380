/*
 * Ties a pending reward to one rewarded video and pays it when that video is reported finished.
 * After a button has written the keys and asked for its video, AwaitVideo records the ad on screen
 * and the button's callback. Then either VideoFinished pays through GiveReward and runs the
 * callback, or Update finds the video gone and withdraws. video_ and onPaid_ are set and cleared
 * together; the keys outlive the process, which is why Awake clears leftovers.
 */
#include "ads/on_rewarded_complete.h"

#include <utility>

#include "ads/daily_prize.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr {

namespace {

// The start time tells apart two videos of the same network and format.
bool SameVideo(const ShownAd& a, const ShownAd& b) {
  return a.network == b.network && a.format == b.format && a.startedAt == b.startedAt;
}

}  // namespace

void OnRewardedComplete::Awake() {
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  // No video of an earlier run can finish in this one.
  if (PlayerPrefs::GetInt(kFreeCashKey, 0) != 0) {
    Log::Info("A rewarded video of the last run did not finish; its reward is withdrawn and the offer stays.");
    Withdraw();
  }
}

void OnRewardedComplete::Update() {
  if (!video_) return;
  // A finished video's payment is delivered in the frame it ends, before
  // Update: a video gone by now ended without paying.
  const std::optional<ShownAd> shown = AdNetwork::OnScreen();
  if (shown && SameVideo(*shown, *video_)) return;
  Log::Info("The rewarded video stopped before its end; nothing is paid and its offer stays.");
  video_.reset();
  onPaid_ = {};
  Withdraw();
}

bool OnRewardedComplete::AwaitVideo(std::function<void()> onPaid) {
  const std::optional<ShownAd> shown = AdNetwork::OnScreen();
  if (!shown || shown->format != AdFormat::Rewarded) {
    video_.reset();
    onPaid_ = {};
    Withdraw();
    return false;
  }
  video_ = shown;
  onPaid_ = std::move(onPaid);
  return true;
}

void OnRewardedComplete::VideoFinished(int network) {
  const std::optional<ShownAd> shown = AdNetwork::OnScreen();
  // The awaited video must already be off the screen: a report that comes while it still shows is
  // turned away like one from another network.
  if (!video_ || video_->network != network || (shown && SameVideo(*shown, *video_))) {
    Log::Info("A rewarded video finished that no reward button asked for; it pays nothing.");
    return;
  }
  video_.reset();
  // The callback is moved out first, so both members are empty when it runs and it may call
  // AwaitVideo again.
  std::function<void()> onPaid = std::exchange(onPaid_, {});
  if (GiveReward() == 0) {
    Withdraw();
    return;
  }
  if (onPaid) onPaid();
}

int64_t OnRewardedComplete::GiveReward() {
  if (PlayerPrefs::GetInt(kGamePlayRewardKey, 0) != 0) return 0;
  if (PlayerPrefs::GetInt(kFreeCashKey, 0) != 1) return 0;
  const int32_t doubleDaily = PlayerPrefs::GetInt(kDoubleDailyRewardKey, 0);
  const int32_t earn1000 = PlayerPrefs::GetInt(kEarn1000Key, 0);
  const int32_t success = PlayerPrefs::GetInt(kSuccessRewardKey, 0);
  const int32_t before = GameData::GetCash();
  // With the double-daily flag at 1 and a stored prize of 500 this pays 500, and Earn1000 at 1
  // makes it 1500. Earn1000 alone pays 1000, without the 100. If both other flags are 1, the daily
  // prize wins.
  if (doubleDaily == 0 && earn1000 == 0 && success == 0) {
    GameData::AddCash(kFreeCashAmount);
  } else if (doubleDaily == 1) {
    GameData::AddCash(PlayerPrefs::GetInt(DailyPrize::kDailyRewardKey, 0));
    PlayerPrefs::SetInt(kDoubleDailyRewardKey, 0);
  } else if (success == 1) {
    GameData::AddCash(PlayerPrefs::GetInt(kSucRewardKey, 0));
    PlayerPrefs::SetInt(kSuccessRewardKey, 0);
  }
  if (earn1000 == 1) GameData::AddCash(kEarn1000Amount);
  PlayerPrefs::SetInt(kFreeCashKey, 0);
  // Measured as the wallet's change, in 64 bits so the subtraction cannot overflow; a result of 0
  // makes VideoFinished withdraw and skip the callback.
  const int64_t paid = static_cast<int64_t>(GameData::GetCash()) - before;
  Log::Info("Rewarded video paid " + std::to_string(paid) + ", cash " + std::to_string(GameData::GetCash()));
  return paid;
}

void OnRewardedComplete::Withdraw() {
  for (const char* key : {kFreeCashKey, kDoubleDailyRewardKey, kSuccessRewardKey, kEarn1000Key})
    if (PlayerPrefs::GetInt(key, 0) != 0) PlayerPrefs::SetInt(key, 0);
}

void GiveRewardForFinishedVideo(int network) {
  if (OnRewardedComplete* receiver = OnRewardedComplete::instance.Get()) {
    receiver->VideoFinished(network);
    return;
  }
  Log::Warning("Ad network " + std::to_string(network) +
               ": a rewarded video finished but no OnRewardedComplete is registered; nothing is paid. "
               "Keep one on the ad facade's object.");
}

}  // namespace fr
