/*
 * Fills one options struct for notifications and one for the game services, then moves each into
 * its installer, with the file locations decided by the engine's configuration.
 */
#include "app/services_setup.h"

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/notifications.h"
#include "scenes/kit/theme.h"

namespace fr {

void StartPlatformServices(Engine& engine) {
  // With in-memory preferences neither `file` is set here, so both options keep their default;
  // otherwise both files go in the data folder.
  const bool onDisk = !engine.config().inMemoryPrefs;
  NotificationServiceOptions notifications;
  if (onDisk) notifications.file = engine.dataDir() / Notifications::kFileName;
  InstallNotificationService(engine, std::move(notifications));
  GameServicesOptions services;
  if (onDisk) services.file = engine.dataDir() / GameServices::kFileName;
  // The leaderboards and achievements read as the game's own screens.
  namespace theme = kit::theme;
  services.look.window = theme::kPanelSolid;
  services.look.panel = theme::kPanel;
  services.look.control = theme::kButton;
  services.look.accent = theme::kAccent;
  services.look.onAccent = theme::kText;
  services.look.text = theme::kText;
  services.look.quiet = theme::kTextDim;
  services.look.titleSize = theme::kHeadingSize;
  // Headings take their size from the title's, four units smaller, so the two change together.
  services.look.headingSize = theme::kHeadingSize - 4.f;
  services.look.bodySize = theme::kBodySize;
  services.look.smallSize = theme::kSmallSize;
  services.look.cornerRadius = theme::kCornerRadius;
  services.look.outline = true;
  InstallGameServices(engine, std::move(services));
}

}  // namespace fr
