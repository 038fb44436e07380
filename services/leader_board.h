// Signs the player in to the game services when it starts, and offers the
// leaderboards and achievements screens, posting scores and achievement
// progress, and sign-out. The show operations sign in first when nobody is
// signed in (and show nothing on that press); the posting operations act only
// while signed in and are dropped otherwise, not queued. The ad facade holds
// a reference to it and forwards five operations under its own names.
// Main thread only; the services' callbacks arrive later, on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/leaderboards.h"
#include "kernel/pref_keys.h"
#include "platform/engine.h"

namespace fr {

class LeaderBoard : public Component, public Leaderboards {
 public:
  // Set to 0 at sign-out; nothing reads it.
  static constexpr const char* kWasUserLoginKey = pref_keys::kWasUserLoginKey;

  void Start() override;  // sets the services up and signs in

  void LogIn();
  void OnShowLeaderBoardUI() override;
  void OnShowAchievementsUI() override;
  // Scores are 64-bit, as the services keep them (a time in milliseconds, a cash total).
  void OnAddScoreToLeaderBorad(const std::string& leaderboardId, int64_t score) override;
  void AchivementProgress(const std::string& achievementId, float progress) override;
  void AchivementIncrement(const std::string& achievementId, int32_t increment) override;
  bool IsLogin() const override;
  void OnLogOut();

 private:
  // SHOW when signed in; otherwise a sign-in instead.
  void ShowOrSignIn(void (*show)());
};

}  // namespace fr
