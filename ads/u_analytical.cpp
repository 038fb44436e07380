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

std::string UAnalytical::MissionStartedText(int32_t MissionNumber) const {
  return EventTexts::MissionStartedWithNumber(MissionNumber, TotalGamePlayTime);
}

}  // namespace fr
