// `freeroam --notifications`: what the schedule holds, read without starting
// the service, so it can be asked while the game runs.
#include "platform/notifications.h"
#include "platform/notifications/notification_store.h"

namespace fr {

// Returns false only when the file exists but cannot be opened as a schedule; a file that does not
// exist counts as an empty schedule and returns true.
bool PrintNotificationSchedule(const std::filesystem::path& file, std::ostream& out, std::string* error) {
  std::error_code ec;
  // The error_code overload does not throw. It also answers false when the lookup itself fails, so
  // that case takes this branch too.
  if (!std::filesystem::exists(file, ec)) {
    out << "No notifications are scheduled (" << file.string() << " does not exist yet)." << std::endl;
    return true;
  }
  prefs::Db db = prefs::OpenLocalDatabaseForReading(file, notifications::kLayout, error);
  if (!db) return false;
  std::vector<NotificationChannel> channels = notifications::LoadChannels(db.get());
  // Resolves a channel id by linear search. A scheduled row can name a channel with no row of its
  // own, so the fallback label keeps the line printable.
  auto channelName = [&](const std::string& id) {
    for (const auto& c : channels)
      if (c.id == id) return c.name;
    return std::string("unregistered");
  };
  const std::vector<ScheduledNotification> scheduled = notifications::LoadScheduled(db.get());
  if (scheduled.empty())
    out << "No notifications are scheduled." << std::endl;
  else
    out << scheduled.size() << " scheduled notification" << (scheduled.size() == 1 ? "" : "s") << ":" << std::endl;
  for (const auto& s : scheduled)
    out << "  " << notifications::FormatLocalTime(s.notification.fireTime) << "  " << s.channelId << " ("
        << channelName(s.channelId) << ")  " << s.notification.title << ": " << s.notification.text << std::endl;

  const std::vector<DeliveredNotification> history = notifications::LoadHistory(db.get());
  constexpr size_t kShownLines = 10;
  if (!history.empty()) out << "Recently shown or dropped:" << std::endl;
  // Rows come oldest first, so the last ten are the newest: 25 rows print indexes 15 to 24, and 4
  // rows start at 0. Comparing first keeps the unsigned subtraction from wrapping.
  for (size_t i = history.size() > kShownLines ? history.size() - kShownLines : 0; i < history.size(); ++i) {
    const DeliveredNotification& d = history[i];
    out << "  " << notifications::FormatLocalTime(d.handledAt) << "  " << NotificationOutcomeName(d.outcome) << "  "
        << d.scheduled.channelId << "  " << d.scheduled.notification.title << ": " << d.scheduled.notification.text
        << std::endl;
  }
  return true;
}

}  // namespace fr
