// The facade's analytics sender, cross-promotion lookups and leaderboard forwards.
#include "ads/ads_loader.h"
#include "ads/u_analytical.h"

namespace fr {

// ---------------------------------------------------------------- analytics

void AdsLoader::SendEventText(const std::string& text) {
  if (UAnalytical* a = Analyticals.Get()) a->LogEvent(text);
}

// ---------------------------------------------------------------- cross-promotion
//
// PROMOTION HANDLERS PENDING: the promotion components (the full-screen
// promotion and the video promotion) come with the cross-promotion work. Until
// their classes exist no handler can be found, so an enabled lookup always
// reports the missing component, as it would with none in the scene.

bool AdsLoader::FindVideoCrossPromoObject() {
  if (!EnableVideoCrossPromotion) return false;
  videoCrossPromotionHandler.Reset();
  fr::Log::Warning(
      "VideoCrossPromotion Prefab Not Found: no VideoCrossPromotionHandler in the loaded scenes; add the video "
      "promotion to the scene or switch EnableVideoCrossPromotion off.");
  return false;
}

bool AdsLoader::FindFullscreenCrosspromo() {
  if (!EnableFullscreenCrossPromotion) return false;
  fullscreenCrossPromotion.Reset();
  fr::Log::Warning(
      "Fullscreen Crosspromotion: no FullscreenCrossPromotionHandler in the loaded scenes; add the full-screen "
      "promotion to the scene or switch EnableFullscreenCrossPromotion off.");
  return false;
}

void AdsLoader::ShowVideoCrosspromotion() {
  if (!FindVideoCrossPromoObject()) return;
  // A found handler plays its full-screen promotion video here.
}

void AdsLoader::ShowFullScreenCrosspromotional() {
  if (!FindFullscreenCrosspromo()) return;
  // A found handler opens its promotion here.
}

// ---------------------------------------------------------------- leaderboards
//
// LEADERBOARD PENDING: the leaderboard component comes with the game-services
// work; until it is on this facade's `leaderBoard`, each forward only says so.

namespace {
void NoLeaderboard(const char* forward) {
  Log::Info(std::string("AdsLoader.") + forward + ": no leaderboard component yet; nothing is shown or posted.");
}
}  // namespace

void AdsLoader::ShowLeaderboardUI() { NoLeaderboard("ShowLeaderboardUI"); }
void AdsLoader::PostScoreToLeaderboard(std::string_view LeaderboardID, int32_t Score) {
  (void)LeaderboardID;
  (void)Score;
  NoLeaderboard("PostScoreToLeaderboard");
}
void AdsLoader::ShowAchievementsUI() { NoLeaderboard("ShowAchievementsUI"); }
void AdsLoader::PostAchievementIncrement(std::string_view AchievementID, int32_t IncrementValue) {
  (void)AchievementID;
  (void)IncrementValue;
  NoLeaderboard("PostAchievementIncrement");
}
void AdsLoader::PostAchievementProgress(std::string_view AchievementID, float ProgressValue) {
  (void)AchievementID;
  (void)ProgressValue;
  NoLeaderboard("PostAchievementProgress");
}

}  // namespace fr
