// The notification service's file: its channels, its schedule and the short
// history of what it showed or dropped. Rows that do not read back as the
// service wrote them (a hand-edited file) are skipped with a log line.
// Private to the notification service. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/notifications.h"
#include "platform/prefs/local_database.h"

namespace fr::notifications {

// Marks the file as the notification schedule ("FRNT").
inline constexpr prefs::LocalDatabaseLayout kLayout{
    "notification schedule", 0x46524e54, 1,
    "CREATE TABLE channels(id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, description TEXT NOT NULL,"
    " importance INTEGER NOT NULL);"
    "CREATE TABLE scheduled(id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL,"
    " body TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, fire_at INTEGER NOT NULL,"
    " sent_at INTEGER NOT NULL);"
    "CREATE TABLE history(id INTEGER PRIMARY KEY, notification INTEGER NOT NULL, channel TEXT NOT NULL,"
    " title TEXT NOT NULL, body TEXT NOT NULL, fire_at INTEGER NOT NULL, sent_at INTEGER NOT NULL,"
    " handled_at INTEGER NOT NULL, outcome INTEGER NOT NULL)"};

// "2025-05-12 14:41:07" in local time.
std::string FormatLocalTime(WallTime t);

std::vector<NotificationChannel> LoadChannels(sqlite3* db);
std::vector<ScheduledNotification> LoadScheduled(sqlite3* db);  // by fire time
std::vector<DeliveredNotification> LoadHistory(sqlite3* db);    // oldest first

class NotificationStore {
 public:
  explicit NotificationStore(const std::filesystem::path& file);  // empty: in memory

  sqlite3* db() const { return database_.db.get(); }
  void SaveChannel(const NotificationChannel& channel);
  // Adds S to the schedule; returns its new identifier (0 when the write failed).
  int64_t AddScheduled(const ScheduledNotification& s);
  void RemoveScheduled(int64_t id);
  void RemoveAllScheduled();
  // Appends D to the history and drops the oldest beyond the limit.
  void AddHistory(const DeliveredNotification& d);
  // Changes the outcome of NOTIFICATION's newest history row.
  void SetOutcome(int64_t notification, NotificationOutcome outcome);

 private:
  bool Check(int code, const char* doing) { return database_.Check(code, doing); }

  prefs::LocalDatabase database_;
};

}  // namespace fr::notifications
