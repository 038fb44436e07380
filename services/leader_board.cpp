/*
 * Puts the game services behind a component that checks for a signed-in player before each show or
 * post. Starting it configures, activates and signs in, in that order. Results come back through
 * callbacks, so no method here waits for an outcome.
 */
#include "services/leader_board.h"

#include "platform/game_services.h"
#include "platform/prefs.h"

namespace fr {

void LeaderBoard::Start() {
  const GameServicesConfig config;
  GameServices::SetDebugLogging(true);
  GameServices::Initialize(config);
  GameServices::Activate();
  LogIn();
}

void LeaderBoard::LogIn() {
  GameServices::Activate();
  // Captures nothing, so a late answer doesn't depend on this component still existing.
  GameServices::Authenticate([](bool success) {
    if (success) {
      Log::Info("Login Sucess ");
      GameServices::Activate();
    } else {
      Log::Info("Login failed ");
    }
    PlayerPrefs::Save();
  });
}

void LeaderBoard::ShowOrSignIn(void (*show)()) {
  if (!GameServices::authenticated()) {
    // The screen is not opened when the sign-in succeeds; the player has to press again.
    LogIn();  // this press shows nothing
    return;
  }
  GameServices::Activate();
  show();
}

void LeaderBoard::OnShowLeaderBoardUI() { ShowOrSignIn(&GameServices::ShowLeaderboardUI); }

void LeaderBoard::OnShowAchievementsUI() { ShowOrSignIn(&GameServices::ShowAchievementsUI); }

void LeaderBoard::OnAddScoreToLeaderBorad(const std::string& leaderboardId, int64_t score) {
  if (!GameServices::authenticated()) return;
  GameServices::Activate();
  // The score is captured by value because the callback can run after this call has returned.
  GameServices::ReportScore(score, leaderboardId, [score](bool success) {
    Log::Info((success ? "Update Score Success " : "Update Score Fail ") + std::to_string(score));
  });
}

void LeaderBoard::AchivementProgress(const std::string& achievementId, float progress) {
  if (!GameServices::authenticated()) return;
  GameServices::Activate();
  GameServices::ReportProgress(achievementId, static_cast<double>(progress), [](bool) {});
}

void LeaderBoard::AchivementIncrement(const std::string& achievementId, int32_t increment) {
  if (!GameServices::authenticated()) return;
  GameServices::Activate();
  GameServices::IncrementAchievement(achievementId, increment, [](bool) {});
}

bool LeaderBoard::IsLogin() const { return GameServices::authenticated(); }

void LeaderBoard::OnLogOut() {
  GameServices::SignOut();
  PlayerPrefs::SetInt(kWasUserLoginKey, 0);
  // Saves at once, so the 0 does not wait for a later save.
  PlayerPrefs::Save();
}

}  // namespace fr
