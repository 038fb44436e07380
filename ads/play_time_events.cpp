/*
 * Builds the text of each game event with EventTexts and hands it to the sender's SendEventText.
 * Texts that carry a time read EventClock at the moment of the call, so the sender decides both
 * which clock counts and where the text goes.
 */
#include "ads/play_time_events.h"

#include "ads/event_texts.h"

namespace fr {

// This default drops the mission number. MissionOrLevelStartedEventLog calls it virtually, so a
// sender that overrides it can put the number in without touching the sending.
std::string PlayTimeEvents::MissionStartedText(int32_t MissionNumber) const {
  (void)MissionNumber;
  return EventTexts::MissionStarted(EventClock());
}

void PlayTimeEvents::GameQuitLogEvent() { SendEventText(EventTexts::GameQuit(EventClock())); }
void PlayTimeEvents::OpenGarageEventLog() { SendEventText(EventTexts::OpenGarage(EventClock())); }
void PlayTimeEvents::OpenShopEventLog() { SendEventText(EventTexts::OpenShop(EventClock())); }
void PlayTimeEvents::MissionOrLevelStartedEventLog(int32_t MissionNumber) {
  SendEventText(MissionStartedText(MissionNumber));
}
void PlayTimeEvents::MissionResultEventLog(int32_t LevelScore, bool IsMissionSuccessful) {
  SendEventText(EventTexts::MissionResult(LevelScore, IsMissionSuccessful));
}
void PlayTimeEvents::ItemPurchaseEventLog(std::string_view ItemName, int32_t ItemPrice) {
  SendEventText(EventTexts::ItemPurchase(ItemName, ItemPrice));
}
void PlayTimeEvents::PauseEventLog() { SendEventText(EventTexts::Pause(EventClock())); }
void PlayTimeEvents::BackToMenuFromPauseEventLog() { SendEventText(EventTexts::BackToMenuFromPause(EventClock())); }
void PlayTimeEvents::BackToMenuFromMissionResultEventLog() {
  SendEventText(EventTexts::BackToMenuFromMissionResult(EventClock()));
}
void PlayTimeEvents::NextFromMissionResultEventLog() { SendEventText(EventTexts::NextFromMissionResult(EventClock())); }

}  // namespace fr
