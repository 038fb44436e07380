// The analytics component: the only code that talks to the analytics
// service. It sends the service's standard game-start event when it is
// created and "GameQuit_GameplayTime: " with its own play-time clock when the
// game quits. Its event operations (PlayTimeEvents) use its own clock, and its
// mission start carries the mission number; the game sends through the
// facade. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "ads/play_time_events.h"
#include "platform/engine.h"

namespace fr {

class UAnalytical : public Component, public PlayTimeEvents {
 public:
  float TotalGamePlayTime = 0.f;  // game time, so paused time does not count

  void Awake() override;       // the standard game-start event
  void LateUpdate() override;  // the play-time clock
  void OnDestroy() override;   // the quit event, when the run ends

  // Sends a custom event named MESSAGE, without parameters.
  void LogEvent(std::string_view Message);

 protected:
  float EventClock() const override { return TotalGamePlayTime; }
  void SendEventText(const std::string& text) override { LogEvent(text); }
  std::string MissionStartedText(int32_t MissionNumber) const override;
};

}  // namespace fr
