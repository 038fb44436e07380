// The analytics event operations, written once for both senders: the ad
// facade (AdsLoader) and the analytics component (UAnalytical). Each sender
// supplies its play-time clock and how a finished text is sent; the texts are
// EventTexts'. Screens call the facade's; the component's exist for the same
// calls and are not used by the game. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fr {

class PlayTimeEvents {
 public:
  virtual ~PlayTimeEvents() = default;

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

 protected:
  // The sender's play-time clock, in seconds of game time.
  virtual float EventClock() const = 0;
  virtual void SendEventText(const std::string& text) = 0;
  // The mission-start text: the facade's leaves the number out.
  virtual std::string MissionStartedText(int32_t MissionNumber) const;
};

}  // namespace fr
