#include "ads/u_analytical.h"

#include "ads/event_texts.h"
#include "platform/analytics.h"

namespace fr {

void UAnalytical::Awake() { Analytics::LogGameStart(); }

void UAnalytical::LateUpdate() { TotalGamePlayTime += Time::deltaTime(); }

void UAnalytical::OnDestroy() {
  // Kept across scene loads, this component goes only when the run ends.
  Engine* e = Engine::Current();
  if (e && &gameObject().scene() == &e->persistentScene() && !gameObject().scene().isLoaded()) GameQuitLogEvent();
}

void UAnalytical::LogEvent(std::string_view Message) { Analytics::LogCustomEvent(Message); }

void UAnalytical::GameQuitLogEvent() { LogEvent(EventTexts::GameQuit(TotalGamePlayTime)); }
void UAnalytical::OpenGarageEventLog() { LogEvent(EventTexts::OpenGarage(TotalGamePlayTime)); }
void UAnalytical::OpenShopEventLog() { LogEvent(EventTexts::OpenShop(TotalGamePlayTime)); }
void UAnalytical::MissionOrLevelStartedEventLog(int32_t MissionNumber) {
  LogEvent(EventTexts::MissionStartedWithNumber(MissionNumber, TotalGamePlayTime));
}
void UAnalytical::MissionResultEventLog(int32_t LevelScore, bool IsMissionSuccessful) {
  LogEvent(EventTexts::MissionResult(LevelScore, IsMissionSuccessful));
}
void UAnalytical::ItemPurchaseEventLog(std::string_view ItemName, int32_t ItemPrice) {
  LogEvent(EventTexts::ItemPurchase(ItemName, ItemPrice));
}
void UAnalytical::PauseEventLog() { LogEvent(EventTexts::Pause(TotalGamePlayTime)); }
void UAnalytical::BackToMenuFromPauseEventLog() { LogEvent(EventTexts::BackToMenuFromPause(TotalGamePlayTime)); }
void UAnalytical::BackToMenuFromMissionResultEventLog() {
  LogEvent(EventTexts::BackToMenuFromMissionResult(TotalGamePlayTime));
}
void UAnalytical::NextFromMissionResultEventLog() { LogEvent(EventTexts::NextFromMissionResult(TotalGamePlayTime)); }

}  // namespace fr
