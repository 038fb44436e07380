/*
 * Reads and writes three SQLite tables: channels, scheduled notifications and the history of
 * handled ones. The loaders are free functions that take a bare connection, test each row's column
 * types and ranges, and return false from the row callback to reject a row. The store's methods
 * write: they prepare a statement, bind its values by position, run it and hand the result code to
 * Check. Times cross the boundary as whole Unix seconds, so fractions of a second do not survive a
 * save and load. A notification's schedule id links its scheduled row to its history rows.
 */
#include "platform/notifications/notification_store.h"

#include "platform/engine/log.h"

namespace fr::notifications {
namespace {

using prefs::BindText;
using prefs::ColumnText;
using prefs::Prepare;
using prefs::Stmt;

// SQLite types belong to values, not columns, so even a NOT NULL INTEGER column can hold text.
// Test the type before reading, because the column getters convert silently: text such as "abc"
// would read as the integer 0.
bool IsText(sqlite3_stmt* s, int column) { return sqlite3_column_type(s, column) == SQLITE_TEXT; }
bool IsInt(sqlite3_stmt* s, int column) { return sqlite3_column_type(s, column) == SQLITE_INTEGER; }

// Takes the full 64-bit value so the range is tested before the cast to the enum. 4294967297 is
// rejected here, though cut to 32 bits it would pass as 1.
bool ValidImportance(int64_t v) { return v >= 1 && v <= 3; }
bool ValidOutcome(int64_t v) { return v >= 0 && v <= 3; }

}  // namespace

std::string FormatLocalTime(WallTime t) { return prefs::FormatLocalTime(t, "%Y-%m-%d %H:%M:%S"); }

std::vector<NotificationChannel> LoadChannels(sqlite3* db) {
  std::vector<NotificationChannel> out;
  // The table has no integer key of its own, so the implicit rowid gives the order in which
  // channels were first saved.
  prefs::ReadRows(db, kLayout.what, "channel", "SELECT id, name, description, importance FROM channels ORDER BY rowid",
                  [&](sqlite3_stmt* s) {
                    if (!IsText(s, 0) || !IsText(s, 1) || !IsText(s, 2) || !IsInt(s, 3) ||
                        !ValidImportance(sqlite3_column_int64(s, 3)))
                      return false;
                    // The struct takes importance before description, the reverse of the column
                    // order, hence column 3 ahead of column 2.
                    out.push_back({ColumnText(s, 0), ColumnText(s, 1),
                                   static_cast<NotificationImportance>(sqlite3_column_int64(s, 3)), ColumnText(s, 2)});
                    return true;
                  });
  return out;
}

std::vector<ScheduledNotification> LoadScheduled(sqlite3* db) {
  std::vector<ScheduledNotification> out;
  // Notifications due in the same second come out by ascending id, which keeps the order stable
  // between loads.
  prefs::ReadRows(db, kLayout.what, "scheduled",
                  "SELECT id, channel, title, body, small_icon, large_icon, fire_at, sent_at FROM scheduled "
                  "ORDER BY fire_at, id",
                  [&](sqlite3_stmt* s) {
                    bool ok = IsInt(s, 0) && IsInt(s, 6) && IsInt(s, 7);
                    for (int c = 1; c <= 5; ++c) ok = ok && IsText(s, c);
                    if (!ok) return false;
                    const auto fireAt = prefs::FromUnixSeconds(sqlite3_column_int64(s, 6));
                    const auto sentAt = prefs::FromUnixSeconds(sqlite3_column_int64(s, 7));
                    // Either conversion can come back empty, so both are tested before they are
                    // dereferenced below.
                    if (!fireAt || !sentAt) return false;
                    ScheduledNotification n;
                    n.id = sqlite3_column_int64(s, 0);
                    n.channelId = ColumnText(s, 1);
                    n.notification.title = ColumnText(s, 2);
                    n.notification.text = ColumnText(s, 3);
                    n.notification.smallIcon = ColumnText(s, 4);
                    n.notification.largeIcon = ColumnText(s, 5);
                    n.notification.fireTime = *fireAt;
                    n.sentAt = *sentAt;
                    out.push_back(std::move(n));
                    return true;
                  });
  return out;
}

// The history table has no icon columns, so both icon fields of the returned notifications keep
// their defaults.
std::vector<DeliveredNotification> LoadHistory(sqlite3* db) {
  std::vector<DeliveredNotification> out;
  prefs::ReadRows(db, kLayout.what, "history",
                  "SELECT notification, channel, title, body, fire_at, sent_at, handled_at, outcome FROM history "
                  "ORDER BY id",
                  [&](sqlite3_stmt* s) {
                    bool ok = IsInt(s, 0) && IsText(s, 1) && IsText(s, 2) && IsText(s, 3);
                    for (int c = 4; c <= 7; ++c) ok = ok && IsInt(s, c);
                    if (!ok || !ValidOutcome(sqlite3_column_int64(s, 7))) return false;
                    const auto fireAt = prefs::FromUnixSeconds(sqlite3_column_int64(s, 4));
                    const auto sentAt = prefs::FromUnixSeconds(sqlite3_column_int64(s, 5));
                    const auto handledAt = prefs::FromUnixSeconds(sqlite3_column_int64(s, 6));
                    if (!fireAt || !sentAt || !handledAt) return false;
                    DeliveredNotification d;
                    // This is the schedule id from the notification column, not the history row's
                    // own key, which is used only for ordering.
                    d.scheduled.id = sqlite3_column_int64(s, 0);
                    d.scheduled.channelId = ColumnText(s, 1);
                    d.scheduled.notification.title = ColumnText(s, 2);
                    d.scheduled.notification.text = ColumnText(s, 3);
                    d.scheduled.notification.fireTime = *fireAt;
                    d.scheduled.sentAt = *sentAt;
                    d.handledAt = *handledAt;
                    d.outcome = static_cast<NotificationOutcome>(sqlite3_column_int64(s, 7));
                    out.push_back(std::move(d));
                    return true;
                  });
  return out;
}

NotificationStore::NotificationStore(const std::filesystem::path& file)
    : database_(prefs::OpenLocalDatabase(file, kLayout)) {}

// The upsert depends on the UNIQUE constraint on id. Updating in place keeps the rowid, so a
// changed channel holds its position in LoadChannels; deleting and reinserting could move it.
void NotificationStore::SaveChannel(const NotificationChannel& c) {
  int code = SQLITE_OK;
  Stmt s = Prepare(db(),
                   "INSERT INTO channels(id, name, description, importance) VALUES(?1, ?2, ?3, ?4) "
                   "ON CONFLICT(id) DO UPDATE SET name = ?2, description = ?3, importance = ?4",
                   &code);
  // When preparing fails, binding and running are skipped and the prepare error itself reaches
  // Check.
  if (code == SQLITE_OK) {
    BindText(s.get(), 1, c.id);
    BindText(s.get(), 2, c.name);
    BindText(s.get(), 3, c.description);
    sqlite3_bind_int(s.get(), 4, static_cast<int>(c.importance));
    code = prefs::RunStatement(s.get());
  }
  Check(code, "keep a channel");
}

// The id in the argument is ignored, since SQLite assigns the key.
int64_t NotificationStore::AddScheduled(const ScheduledNotification& n) {
  int code = SQLITE_OK;
  Stmt s = Prepare(db(),
                   "INSERT INTO scheduled(channel, title, body, small_icon, large_icon, fire_at, sent_at) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                   &code);
  if (code == SQLITE_OK) {
    BindText(s.get(), 1, n.channelId);
    BindText(s.get(), 2, n.notification.title);
    BindText(s.get(), 3, n.notification.text);
    BindText(s.get(), 4, n.notification.smallIcon);
    BindText(s.get(), 5, n.notification.largeIcon);
    sqlite3_bind_int64(s.get(), 6, prefs::UnixSeconds(n.notification.fireTime));
    sqlite3_bind_int64(s.get(), 7, prefs::UnixSeconds(n.sentAt));
    code = prefs::RunStatement(s.get());
  }
  // The row id is read only after success: after a failed insert the connection would still report
  // an earlier insert's id. Assigned ids start at 1 in an empty table, so 0 is free to mean
  // failure.
  return Check(code, "keep a notification") ? sqlite3_last_insert_rowid(db()) : 0;
}

// An id that is not in the table deletes nothing and still counts as success.
void NotificationStore::RemoveScheduled(int64_t id) {
  int code = SQLITE_OK;
  Stmt s = Prepare(db(), "DELETE FROM scheduled WHERE id = ?1", &code);
  if (code == SQLITE_OK) {
    sqlite3_bind_int64(s.get(), 1, id);
    code = prefs::RunStatement(s.get());
  }
  Check(code, "remove a notification");
}

// With the table empty, SQLite numbers the next scheduled notification from 1 again, so an id may
// already appear in the history.
void NotificationStore::RemoveAllScheduled() { Check(prefs::ExecFixed(db(), "DELETE FROM scheduled"), "cancel"); }

void NotificationStore::AddHistory(const DeliveredNotification& d) {
  int code = SQLITE_OK;
  Stmt s = Prepare(db(),
                   "INSERT INTO history(notification, channel, title, body, fire_at, sent_at, handled_at, outcome) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                   &code);
  if (code == SQLITE_OK) {
    const ScheduledNotification& n = d.scheduled;
    sqlite3_bind_int64(s.get(), 1, n.id);
    BindText(s.get(), 2, n.channelId);
    BindText(s.get(), 3, n.notification.title);
    BindText(s.get(), 4, n.notification.text);
    sqlite3_bind_int64(s.get(), 5, prefs::UnixSeconds(n.notification.fireTime));
    sqlite3_bind_int64(s.get(), 6, prefs::UnixSeconds(n.sentAt));
    sqlite3_bind_int64(s.get(), 7, prefs::UnixSeconds(d.handledAt));
    sqlite3_bind_int(s.get(), 8, static_cast<int>(d.outcome));
    code = prefs::RunStatement(s.get());
  }
  if (!Check(code, "record a shown notification")) return;
  // Trims by key, not by counting rows. With a limit of 50 and a newest id of 120, ids up to 70 go
  // and 71 to 120 stay. While the newest id is no greater than the limit, the bound is 0 or less
  // and nothing matches. This relies on history ids being consecutive, so deleting rows elsewhere
  // would leave fewer than the limit.
  Stmt trim = Prepare(db(), "DELETE FROM history WHERE id <= (SELECT max(id) FROM history) - ?1", &code);
  if (code == SQLITE_OK) {
    sqlite3_bind_int(trim.get(), 1, Notifications::kHistoryLimit);
    code = prefs::RunStatement(trim.get());
  }
  Check(code, "trim its history");
}

// Schedule ids can be reused after a removal, so several history rows may share one; the highest
// history id picks the latest. With no matching row, max yields NULL, the comparison matches
// nothing, and the call succeeds without a change.
void NotificationStore::SetOutcome(int64_t notification, NotificationOutcome outcome) {
  int code = SQLITE_OK;
  Stmt s = Prepare(
      db(), "UPDATE history SET outcome = ?2 WHERE id = (SELECT max(id) FROM history WHERE notification = ?1)", &code);
  if (code == SQLITE_OK) {
    sqlite3_bind_int64(s.get(), 1, notification);
    sqlite3_bind_int(s.get(), 2, static_cast<int>(outcome));
    code = prefs::RunStatement(s.get());
  }
  Check(code, "record a shown notification");
}

}  // namespace fr::notifications
