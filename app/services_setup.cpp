#include "app/services_setup.h"

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/notifications.h"
#include "services/game_results.h"
#include "services/leader_board.h"
#include "services/push_notifications.h"
#include "services/reminder_texts.h"
#include "services/services_facade.h"

namespace fr {

void StartPlatformServices(Engine& engine) {
  const bool onDisk = !engine.config().inMemoryPrefs;
  NotificationServiceOptions notifications;
  if (onDisk) notifications.file = engine.dataDir() / Notifications::kFileName;
  InstallNotificationService(engine, std::move(notifications));
  GameServicesOptions services;
  if (onDisk) services.file = engine.dataDir() / GameServices::kFileName;
  InstallGameServices(engine, std::move(services));
}

void CreateServicesObject() {
  GameObject& o = GameObject::Create("PlatformServices");
  ServicesFacade& facade = o.AddComponent<ServicesFacade>();
  facade.SendNotifications = true;
  facade.NotificationStrings.assign(kReminderTexts.begin(), kReminderTexts.end());
  facade.leaderBoard = Ref<LeaderBoard>(o.AddComponent<LeaderBoard>());
  o.AddComponent<PushNotifications>();
  o.AddComponent<ResultsReporter>();
}

}  // namespace fr
