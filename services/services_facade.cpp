/*
 * Keeps one lasting object through which the game reaches the leaderboard component. Each forward
 * looks the reference up at the time of the call, so an empty one drops the call instead of
 * failing.
 */
#include "services/services_facade.h"

namespace fr {

void ServicesFacade::Awake() {
  // Only the instance that wins the claim is kept across scenes; a later copy is not.
  if (ClaimInstance(this, InstancePolicy::FirstWins)) DontDestroyOnLoad(gameObject());
}

void ServicesFacade::Log(const std::string& lg) { (void)lg; }

void ServicesFacade::ShowLeaderboardUI() {
  if (LeaderBoard* l = leaderBoard.Get()) l->OnShowLeaderBoardUI();
}

void ServicesFacade::PostScoreToLeaderboard(const std::string& LeaderboardID, int64_t Score) {
  if (LeaderBoard* l = leaderBoard.Get()) l->OnAddScoreToLeaderBorad(LeaderboardID, Score);
}

void ServicesFacade::ShowAchievementsUI() {
  if (LeaderBoard* l = leaderBoard.Get()) l->OnShowAchievementsUI();
}

void ServicesFacade::PostAchievementIncrement(const std::string& AchievementID, int32_t IncrementValue) {
  if (LeaderBoard* l = leaderBoard.Get()) l->AchivementIncrement(AchievementID, IncrementValue);
}

void ServicesFacade::PostAchievementProgress(const std::string& AchievementID, float ProgressValue) {
  if (LeaderBoard* l = leaderBoard.Get()) l->AchivementProgress(AchievementID, ProgressValue);
}

}  // namespace fr
