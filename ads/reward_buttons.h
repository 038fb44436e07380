// What each rewarded-video button writes, and in which order: one home for
// every screen's button. A button pays nothing itself: it records what the
// next finished video is worth (the keys of OnRewardedComplete), sets the
// pending flag and asks the facade for the "Rewarded" placement; the network
// that finishes the video calls OnRewardedComplete::GiveReward.
//
// Without a connection each button shows its toast and changes no key
// (FreeCashAd and FreeCashAdComplete show none). Off the phone platforms a
// button still writes its keys, then says in a toast that videos play only
// on phones.
//
// Screens bind their buttons to these:
//   Hudscript, CarSelection, ModeSelectScript  WatchVideo(kind)
//   CarSelection.DoubleReward                  DoubleReward()
//   Hudscript.XDoubleReward                    XDoubleReward(rewardCoin, "MissionNum")
//   PauseSettings.FreeCashAd                   FreeCashAd(), then it hides its WatchVideo panel
//   PauseSettings.FreeCashAdComplete           FreeCashAdComplete()
//   the pause menu's Watch, after FreeCashAd   FreeCashVideo()
// Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fr {

class RewardButtons {
 public:
  RewardButtons() = delete;

  static constexpr const char* kFreeCash = "FreeCash";
  static constexpr const char* kDoubleDailyReward = "DoubleDailyReward";
  static constexpr const char* kNoInternetConnection = "No Internet Connection";
  static constexpr const char* kNoInternet = "No Internet";
  // Shown when a video button is pressed off the phone platforms, where no
  // network serves videos, so the press is never left unanswered.
  static constexpr const char* kVideosOnPhonesOnly = "Videos play in the phone versions of the game";

  static bool Online();

  // "FreeCash": asks for a free-cash video worth 100. "DoubleDailyReward":
  // only records the kind. Anything else: nothing.
  static void WatchVideo(std::string_view kind);
  // Asks for a video paying the last daily prize again. True when the video
  // is on screen (the screen may make way for it); false offline, off the
  // phone platforms or with no video ready (the reward then stays pending).
  static bool DoubleReward();
  // Asks for a video paying twice the reward of mission MISSIONNUM of
  // REWARDCOIN. A number outside the table asks for nothing (logged). True
  // when the video is on screen, as DoubleReward.
  static bool XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum);
  // The pause menu's 1000: the next payment adds 1000 (no video is asked for here).
  static void FreeCashAd();
  static void FreeCashAdComplete();
  // The pause menu's Watch after FreeCashAd: asks for the rewarded video when online.
  static void FreeCashVideo();
};

}  // namespace fr
