// The analytics component: the only code that talks to the analytics
// service. It sends the service's standard game-start event when it is
// created and "GameQuit_GameplayTime: " with its own play-time clock when the
// game quits. Its event operations build the same texts as the facade's from
// its own clock (one differs: its mission start carries the number); the game
// sends through the facade. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine.h"

namespace fr {

class UAnalytical : public Component {
 public:
  float TotalGamePlayTime = 0.f;  // game time, so paused time does not count

  void Awake() override;       // the standard game-start event
  void LateUpdate() override;  // the play-time clock
  void OnDestroy() override;   // the quit event, when the run ends

  // Sends a custom event named MESSAGE, without parameters.
  void LogEvent(std::string_view Message);

  void GameQuitLogEvent();
  void OpenGarageEventLog();
  void OpenShopEventLog();
  void MissionOrLevelStartedEventLog(int32_t MissionNumber);
  void MissionResultEventLog(int32_t LevelScore, bool IsMissionSuccessful);
  void ItemPurchaseEventLog(std::string_view ItemName, int32_t ItemPrice);
  void PauseEventLog();
  void BackToMenuFromPauseEventLog();
  void BackToMenuFromMissionResultEventLog();
  void NextFromMissionResultEventLog();
};

}  // namespace fr
