// The reward receiver: pays what a finished rewarded video is worth. The
// reward buttons (RewardButtons) write into the preferences store what the
// next finished video pays and set the pending flag; the network that
// reports a video watched to the end calls GiveRewardForFinishedVideo, which
// reads those keys, pays into the wallet and clears the flag. The keys are
// the protocol between buttons and receiver.
//
// A pending reward belongs to the one video its button brought up
// (AwaitVideo): only that video, finished, pays it, and the button's offer is
// used up only then (its onPaid). A video that ends any other way (skipped,
// failed, closed, its connection lost), a request that brought no video up,
// and a pending reward left by a run that was killed are withdrawn: nothing
// is paid and the kind keys go back to 0, so no other button's video pays
// them later, and the offer stays where it was.
//
// One instance, on the ad facade's object, so it exists whenever a video can
// finish; a later copy destroys its own object. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "kernel/pref_keys.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

class OnRewardedComplete : public Component, public SetAtCreation<OnRewardedComplete> {
 public:
  // ---- The reward protocol's keys ----
  // 1 while a requested video is not yet paid (written 1 by AdsLoader::FreeCash, 0 here).
  static constexpr const char* kFreeCashKey = pref_keys::kFreeCashKey;
  // "Yes" once the player has asked for any rewarded video; never cleared.
  static constexpr const char* kIsFreeCashKey = pref_keys::kIsFreeCashKey;
  // The kind the WatchVideo buttons last asked for; recorded only.
  static constexpr const char* kCashExtrasKey = pref_keys::kCashExtrasKey;
  // Non-zero blocks every payment (the game itself only writes 0).
  static constexpr const char* kGamePlayRewardKey = pref_keys::kGamePlayRewardKey;
  // 1: the next payment is the last daily prize again.
  static constexpr const char* kDoubleDailyRewardKey = pref_keys::kDoubleDailyRewardKey;
  // 1: the next payment is the stored mission bonus. Spelled so on purpose: stored games use it.
  static constexpr const char* kSuccessRewardKey = pref_keys::kSuccessRewardKey;
  // The stored mission bonus: twice the reward of the mission last completed.
  static constexpr const char* kSucRewardKey = pref_keys::kSucRewardKey;
  // 1: the payment adds 1000 more; GiveReward leaves it set.
  static constexpr const char* kEarn1000Key = pref_keys::kEarn1000Key;

  static constexpr int32_t kFreeCashAmount = 100;
  static constexpr int32_t kEarn1000Amount = 1000;

  // The first instance withdraws what a killed run left pending.
  void Awake() override;
  // Withdraws the pending reward once its video has ended without paying.
  void Update() override;

  // Called by a reward button right after it asked for its video. With a
  // rewarded video on screen, the pending reward is that video's and ONPAID
  // runs once it has paid (the button uses its offer up there); true. With
  // none (no fill, no connection, not a phone), the pending reward is
  // withdrawn at once; false.
  bool AwaitVideo(std::function<void()> onPaid);
  // True while a pending reward waits for its video.
  bool awaiting() const { return video_.has_value(); }

  // A video of NETWORK reported it was watched to the end: pays the pending
  // reward when that video is the one it waits for, else pays nothing (logged).
  void VideoFinished(int network);

  // The payment itself, from the keys: nothing while "GamePlayReward" is set
  // or no reward is pending; else exactly one of 100 (free cash), the last
  // daily prize or the mission bonus, plus 1000 when "Earn1000" is set; then
  // clears the pending flag. Returns what it paid.
  int64_t GiveReward();

  // Nothing pending any more: "FreeCash", "DoubleDailyReward", "SuccessReawrd"
  // and "Earn1000" back to 0 (only those that are not 0 are written).
  static void Withdraw();

 private:
  std::optional<ShownAd> video_;
  std::function<void()> onPaid_;
};

// VideoFinished on the registered receiver; a video finished with none
// registered is logged and pays nothing.
void GiveRewardForFinishedVideo(int network);

}  // namespace fr
