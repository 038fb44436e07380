// What the game's screens and components ask of the ad facade (AdsLoader),
// which implements this and takes Port<AdHooks> when it takes its single
// instance. Each call is made in place, at its step of the operation; with no
// facade running (Port<AdHooks>::Get() empty) the caller skips the step.
// Only on the phone platforms do placements, direct shows and banners act;
// elsewhere they return at once. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "kernel/port.h"

namespace fr {

// The log line of a rewarded-video button pressed while no facade runs.
inline constexpr const char* kNoFacadeForVideo =
    "No ad facade (AdsLoader) is running; the rewarded video is not asked for.";

class AdHooks {
 public:
  virtual ~AdHooks() = default;

  // ---- Banners ----
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

  // ---- Placements and direct shows ----
  virtual void PauseMenuAds() = 0;
  virtual void Pause_RestartAds() = 0;
  virtual void Pause_HomeAds() = 0;
  virtual void ShowProvider0_Only() = 0;

  // ---- Analytics events, on the facade's play-time clock ----
  virtual void PauseEventLog() = 0;
  virtual void OpenShopEventLog() = 0;

  // ---- Rewarded videos: the reward buttons' operations (RewardButtons) ----
  virtual void WatchVideo(std::string_view kind) = 0;
  // The daily prize's doubling (DailyPrize::DoubleLastPrize): true when its video is on screen.
  virtual bool DoubleLastDailyPrize() = 0;
  // RewardButtons::XDoubleReward: ONPAID runs once the doubled reward is paid.
  virtual bool XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum, std::function<void()> onPaid) = 0;

  // ---- Leaderboard forwards: the arguments go unchanged to the game services ----
  virtual void PostScoreToLeaderboard(const std::string& LeaderboardID, int64_t Score) = 0;
  virtual void PostAchievementProgress(const std::string& AchievementID, float ProgressValue) = 0;
  // True while the player is signed in to the game services.
  virtual bool LeaderboardSignedIn() const = 0;
};

}  // namespace fr
