/*
 * Builds each local service's options and installs it in the engine, notifications first; with
 * in-memory preferences the file option keeps its default, so neither service is pointed at the
 * data folder.
 */
#include "app/services_setup.h"

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/notifications.h"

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

}  // namespace fr
