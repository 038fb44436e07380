// The facade's analytics sender, cross-promotion lookups and leaderboard forwards.
#include <utility>

#include "ads/ads_loader.h"
#include "ads/daily_prize.h"
#include "ads/reward_buttons.h"
#include "ads/u_analytical.h"
#include "kernel/design_text.h"

namespace fr {

// ---------------------------------------------------------------- analytics

void AdsLoader::SendEventText(const std::string& text) {
  if (UAnalytical* a = Analyticals.Get()) a->LogEvent(text);
}

// ---------------------------------------------------------------- cross-promotion
//
// VIDEO PROMOTION PENDING: no video promotion component (VideoCrossPromotionHandler)
// exists yet, so an enabled video lookup always reports it missing, as it
// would with none in the scene. The full-screen promotion is looked up in the
// loaded scenes afresh at every call.

bool AdsLoader::FindVideoCrossPromoObject() {
  if (!EnableVideoCrossPromotion) return false;
  videoCrossPromotionHandler.Reset();
  fr::Log::Warning(PlainText(kVideoPromotionMissing));
  return false;
}

bool AdsLoader::FindFullscreenCrosspromo() {
  if (!EnableFullscreenCrossPromotion) return false;
  fullscreenCrossPromotion = InterfaceRef<FullscreenPromotion>(FindObjectOfType<FullscreenPromotion>());
  if (fullscreenCrossPromotion) return true;
  fr::Log::Warning(PlainText(kFullscreenPromotionMissing));
  return false;
}

void AdsLoader::ShowVideoCrosspromotion() {
  if (!FindVideoCrossPromoObject()) return;
  // A found handler plays its full-screen promotion video here.
}

void AdsLoader::ShowFullScreenCrosspromotional() {
  if (!FindFullscreenCrosspromo()) return;
  if (FullscreenPromotion* h = fullscreenCrossPromotion.Get()) h->OpenPromotion();
}

// ---------------------------------------------------------------- leaderboards

void AdsLoader::ShowLeaderboardUI() {
  if (Leaderboards* l = leaderBoard.Get()) l->OnShowLeaderBoardUI();
}

void AdsLoader::PostScoreToLeaderboard(const std::string& LeaderboardID, int64_t Score) {
  if (Leaderboards* l = leaderBoard.Get()) l->OnAddScoreToLeaderBorad(LeaderboardID, Score);
}

void AdsLoader::ShowAchievementsUI() {
  if (Leaderboards* l = leaderBoard.Get()) l->OnShowAchievementsUI();
}

void AdsLoader::PostAchievementIncrement(const std::string& AchievementID, int32_t IncrementValue) {
  if (Leaderboards* l = leaderBoard.Get()) l->AchivementIncrement(AchievementID, IncrementValue);
}

void AdsLoader::PostAchievementProgress(const std::string& AchievementID, float ProgressValue) {
  if (Leaderboards* l = leaderBoard.Get()) l->AchivementProgress(AchievementID, ProgressValue);
}

bool AdsLoader::LeaderboardSignedIn() const {
  const Leaderboards* l = leaderBoard.Get();
  return l && l->IsLogin();
}

// ---------------------------------------------------------------- rewarded videos

void AdsLoader::WatchVideo(std::string_view kind) { RewardButtons::WatchVideo(kind); }

bool AdsLoader::DoubleLastDailyPrize() { return DailyPrize::DoubleLastPrize(); }

bool AdsLoader::XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum, std::function<void()> onPaid) {
  return RewardButtons::XDoubleReward(rewardCoin, missionNum, std::move(onPaid));
}

}  // namespace fr
