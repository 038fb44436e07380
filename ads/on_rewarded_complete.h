// The reward receiver: pays what a finished rewarded video is worth. The
// reward buttons (RewardButtons) write into the preferences store what the
// next finished video pays and set the pending flag; every network that
// reports a video watched to the end calls GiveReward once, which reads those
// keys, pays into the wallet and clears the flag. The keys are the whole
// protocol between buttons and receiver and survive restarts.
//
// One instance, on the ad facade's object, so it exists whenever a video can
// finish; a later copy destroys its own object. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class OnRewardedComplete : public Component, public SetAtCreation<OnRewardedComplete> {
 public:
  // ---- The reward protocol's keys ----
  // 1 while a requested video is not yet paid (written 1 by AdsLoader::FreeCash, 0 here).
  static constexpr const char* kFreeCashKey = "FreeCash";
  // "Yes" once the player has asked for any rewarded video; never cleared.
  static constexpr const char* kIsFreeCashKey = "IsFreeCash";
  // The kind the WatchVideo buttons last asked for; recorded only.
  static constexpr const char* kCashExtrasKey = "cashExtras";
  // Non-zero blocks every payment (the game itself only writes 0).
  static constexpr const char* kGamePlayRewardKey = "GamePlayReward";
  // 1: the next payment is the last daily prize again.
  static constexpr const char* kDoubleDailyRewardKey = "DoubleDailyReward";
  // 1: the next payment is the stored mission bonus. Spelled so on purpose: stored games use it.
  static constexpr const char* kSuccessRewardKey = "SuccessReawrd";
  // The stored mission bonus: twice the reward of the mission last completed.
  static constexpr const char* kSucRewardKey = "SucReward";
  // 1: every payment adds 1000 more; GiveReward leaves it set.
  static constexpr const char* kEarn1000Key = "Earn1000";

  static constexpr int32_t kFreeCashAmount = 100;
  static constexpr int32_t kEarn1000Amount = 1000;

  void Awake() override { ClaimInstance(this, InstancePolicy::FirstWins); }

  // Pays the pending reward, if any: nothing while "GamePlayReward" is set or
  // no reward is pending; else exactly one of 100 (free cash), the last daily
  // prize or the mission bonus, plus 1000 when "Earn1000" is set; then clears
  // the pending flag.
  void GiveReward();
};

// GiveReward on the registered receiver; a video finished with none registered is logged and lost.
void GiveRewardForFinishedVideo(std::string_view network);

}  // namespace fr
