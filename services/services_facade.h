// ---- Stand-in for the ad facade's part for the platform services ----
//
// The ad facade AdsLoader (ads/, being built at the same time) holds, for the
// platform services: NotificationStrings, SendNotifications, the leaderBoard
// reference, its debug Log and five leaderboard forwards. Until AdsLoader is
// on main, this component holds exactly those members, on the object kept
// across scenes that app/services_setup.cpp makes with PushNotifications,
// LeaderBoard and ResultsReporter beside it. When AdsLoader lands:
//   1. AdsLoader derives from NotificationSettings too and answers it with
//      SendNotifications, NotificationStrings and Log;
//   2. its five forwards call leaderBoard (OnShowLeaderBoardUI,
//      OnAddScoreToLeaderBorad with a 64-bit score, OnShowAchievementsUI,
//      AchivementIncrement, AchivementProgress);
//   3. its object gets PushNotifications, LeaderBoard (into leaderBoard) and
//      ResultsReporter, SendNotifications = true and kReminderTexts;
//   4. GameResults reaches AdsLoader::instance instead of this; this file and
//      CreateServicesObject go.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "services/leader_board.h"
#include "services/notification_settings.h"

namespace fr {

class ServicesFacade : public Component, public NotificationSettings, public SetAtCreation<ServicesFacade> {
 public:
  // Scene-supplied.
  std::vector<std::string> NotificationStrings = std::vector<std::string>(7);
  bool SendNotifications = false;
  bool DebugPackage = false;
  Ref<LeaderBoard> leaderBoard;

  void Awake() override;

  // The debug panel's line; there is no panel yet, so the line is dropped.
  void Log(const std::string& lg);

  // The leaderboard forwards, passing their arguments unchanged to leaderBoard.
  void ShowLeaderboardUI();
  void PostScoreToLeaderboard(const std::string& LeaderboardID, int64_t Score);
  void ShowAchievementsUI();
  void PostAchievementIncrement(const std::string& AchievementID, int32_t IncrementValue);
  void PostAchievementProgress(const std::string& AchievementID, float ProgressValue);

  bool SendNotificationsEnabled() const override { return SendNotifications; }
  const std::vector<std::string>& NotificationTexts() const override { return NotificationStrings; }
  void DebugLog(const std::string& line) override { Log(line); }
};

}  // namespace fr
