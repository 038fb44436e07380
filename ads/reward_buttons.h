// What each rewarded-video button writes, and in which order: one home for
// every screen's button. A button pays nothing itself: it records what its
// video is worth (the keys of OnRewardedComplete), sets the pending flag and
// asks the facade for the "Rewarded" placement; the network that finishes
// the video calls GiveRewardForFinishedVideo.
//
// The rule, kept here and in OnRewardedComplete: what a button promises is
// paid exactly once, only when its own video finishes. Its offer (ONPAID) is
// used up only when it pays; a skip, a failure, a close, a lost connection,
// no video to show or a killed game pay nothing and leave the offer as it
// was. A button starts from no pending reward, so nothing another button
// asked for is ever paid with its video; while a video plays no button asks
// for another.
//
// Without a connection each button shows its toast and changes no key
// (FreeCashAd and FreeCashAdComplete show none). Videos are served only on
// the phone platforms: elsewhere screens leave out the controls that can
// only pay through one (VideosServed), and a press that arrives anyway asks
// for nothing that could pay.
//
// Screens bind their buttons to these:
//   Hudscript, CarSelection, ModeSelectScript  WatchVideo(kind)
//   CarSelection.DoubleReward                  DoubleReward(), through DailyPrize::DoubleLastPrize
//   Hudscript.XDoubleReward                    XDoubleReward(rewardCoin, "MissionNum", onPaid)
//   PauseSettings.FreeCashAd                   FreeCashAd(), then it hides its WatchVideo panel
//   PauseSettings.FreeCashAdComplete           FreeCashAdComplete()
//   the pause menu's Watch, after FreeCashAd   FreeCashVideo()
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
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

  static bool Online();
  // Whether this device is served rewarded videos (the phone platforms):
  // screens show the controls that pay only through a video while it is true.
  static bool VideosServed();

  // "FreeCash": asks for a free-cash video worth 100. "DoubleDailyReward":
  // only records the kind. Anything else: nothing.
  static void WatchVideo(std::string_view kind);
  // Asks for a video paying the last daily prize again; ONPAID runs once it
  // has paid. True when the video is on screen; false offline, off the phone
  // platforms or with no video ready (nothing is then pending).
  static bool DoubleReward(std::function<void()> onPaid = {});
  // Asks for a video paying twice the reward of mission MISSIONNUM of
  // REWARDCOIN; ONPAID runs once it has paid. A number outside the table asks
  // for nothing (logged). True when the video is on screen, as DoubleReward.
  static bool XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum, std::function<void()> onPaid = {});
  // The pause menu's 1000: the next payment adds 1000 (no video is asked for here).
  static void FreeCashAd();
  static void FreeCashAdComplete();
  // The pause menu's Watch after FreeCashAd: asks for the rewarded video when online.
  static bool FreeCashVideo();
};

}  // namespace fr
