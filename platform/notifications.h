// The local notification service, as a phone's is: channels, and
// notifications scheduled for a wall-clock time that it shows at that time.
//
// The service keeps its channels and schedule in its own SQLite file in the
// data folder ("notifications.sqlite"), apart from the game's preferences, so
// a new game does not erase what it holds. A notification fires at its time:
// while the game runs, as a desktop notification (libnotify over the session
// D-Bus) when the window runs with a session bus, otherwise, and headless, as
// an in-game toast; with --platform android or ios it records what the phone
// would show and shows the toast. One that came due while the game was not
// running is shown once at the next start, or dropped when it is more than a
// day late. Every notification shown or dropped is kept in a short history.
//
// The service's clock is Time::wallClock: the wall clock in a window; on the
// manual clock (headless runs and tests) the wall time at start plus the
// run's real time, so a headless run reaches a fire time as a window would.
//
// Main thread only, except where it says otherwise.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class Engine;

using WallTime = std::chrono::system_clock::time_point;

enum class NotificationImportance { Low = 1, Default = 2, High = 3 };

// A channel as the phone's notification settings list it.
struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
};

// What a notification shows and when.
struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;  // an icon resource name
  std::string largeIcon;
  WallTime fireTime;
};

struct ScheduledNotification {
  int64_t id = 0;
  Notification notification;
  std::string channelId;  // the registered channel it appears under
  WallTime sentAt;        // when it was handed to the service
};

enum class NotificationOutcome { Desktop, Toast, Phone, Dropped };

struct DeliveredNotification {
  ScheduledNotification scheduled;
  WallTime handledAt;
  NotificationOutcome outcome = NotificationOutcome::Toast;
};

const char* NotificationOutcomeName(NotificationOutcome outcome);  // "desktop", "toast", "phone", "dropped"

class Notifications {
 public:
  // A notification more than this late is dropped rather than shown.
  static constexpr std::chrono::hours kLateLimit{24};
  // The history keeps this many of the newest shown or dropped notifications.
  static constexpr int kHistoryLimit = 100;
  // The service's file in the data folder.
  static constexpr const char* kFileName = "notifications.sqlite";

  // Registers CHANNEL, or updates the registered channel with its identifier.
  static void RegisterChannel(const NotificationChannel& channel);
  // Schedules NOTIFICATION under CHANNEL: the identifier of a registered
  // channel, or else the name of one (the first registered with that name).
  // Returns the notification's identifier; 0, with a log line, when no
  // registered channel matches or the service is not running.
  static int64_t SendNotification(const Notification& notification, std::string_view channel);
  // Cancels every scheduled notification.
  static void CancelAll();

  static std::vector<NotificationChannel> Channels();     // in order of registration
  static std::vector<ScheduledNotification> Scheduled();  // by fire time
  static std::vector<DeliveredNotification> History();    // oldest first
  // The service's clock: Time::wallClock.
  static WallTime Now();
  // True when the service runs in this engine.
  static bool running();
};

struct NotificationServiceOptions {
  // Where the schedule is kept; empty keeps it in memory.
  std::filesystem::path file;
  // Whether a window run may use the desktop's notification service.
  bool desktop = true;
};

// Starts the service in ENGINE (once, at start-up, before the first frame).
// Notifications that came due while the game was closed are handled in the
// first frame.
void InstallNotificationService(Engine& engine, NotificationServiceOptions options);

// Writes what the schedule in FILE holds, for `freeroam --notifications`:
// the scheduled notifications by fire time (local time) with their channel,
// then the recently shown ones. Reads only. False with a one-line *ERROR when
// FILE exists but cannot be read; a missing file lists nothing.
bool PrintNotificationSchedule(const std::filesystem::path& file, std::ostream& out, std::string* error);

}  // namespace fr
