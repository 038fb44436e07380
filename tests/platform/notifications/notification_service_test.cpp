#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/notifications.h"
#include "platform/toast.h"
#include "tests/services_run.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

// The fire time counts from the wall clock at the moment of this call, so a reminder made before
// any Run call is due that long after the run's start.
Notification Reminder(const std::string& text, std::chrono::system_clock::duration after) {
  Notification n;
  n.title = "Free Roam";
  n.text = text;
  n.smallIcon = "icon_1";
  n.largeIcon = "icon_0";
  n.fireTime = Time::wallClock() + after;
  return n;
}

void RegisterDefaultChannels() {
  // Both channels carry the same name on purpose: a lookup by name has two candidates, and the
  // tests can tell which one was taken.
  for (const char* id : {"channel_0", "channel_1"})
    Notifications::RegisterChannel({id, "Default Channel", NotificationImportance::High, "Generic notifications"});
}

TEST(NotificationServiceTest, ChannelArgumentMatchesAnIdentifierThenTheFirstChannelOfThatName) {
  ServicesRun run;
  RegisterDefaultChannels();
  // Registering an identifier again updates that channel in its place.
  Notifications::RegisterChannel({"channel_0", "Default Channel", NotificationImportance::Low, "Quiet"});
  // Three registrations leave two channels, and the updated one keeps its first place, which the
  // lookup by name below depends on.
  ASSERT_EQ(Notifications::Channels().size(), 2u);
  EXPECT_EQ(Notifications::Channels()[0].id, "channel_0");
  EXPECT_EQ(Notifications::Channels()[0].importance, NotificationImportance::Low);

  // No channel has this text as its identifier, so the name decides; both channels match and
  // channel_0, the first, gets the notification.
  EXPECT_NE(Notifications::SendNotification(Reminder("by name", 45min), "Default Channel"), 0);
  EXPECT_NE(Notifications::SendNotification(Reminder("by id", 40min), "channel_1"), 0);
  LogCapture log;
  // Zero means the notification was refused. The scheduled count of two further down confirms that
  // nothing was stored for it.
  EXPECT_EQ(Notifications::SendNotification(Reminder("lost", 41min), "Alerts"), 0);
  EXPECT_TRUE(log.Contains("No notification channel 'Alerts' is registered"));

  const auto scheduled = Notifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].notification.text, "by id");  // by fire time
  EXPECT_EQ(scheduled[0].channelId, "channel_1");
  EXPECT_EQ(scheduled[1].channelId, "channel_0");
  // The clock has not moved yet, so the sending time is still the start of the run.
  EXPECT_EQ(scheduled[1].sentAt, kMonday);
}

TEST(NotificationServiceTest, ANotificationFiresOnceAtItsTimeWhileTheGameRuns) {
  struct Case {
    RuntimePlatform platform;
    NotificationOutcome outcome;
  } cases[] = {{RuntimePlatform::Desktop, NotificationOutcome::Toast},
               {RuntimePlatform::Android, NotificationOutcome::Phone}};
  for (const Case& c : cases) {
    ServicesRun run({.platform = c.platform});
    RegisterDefaultChannels();
    Notifications::SendNotification(Reminder("Your daily prize is waiting", 40min), "Default Channel");
    // Stops at 2399 s, one second before the reminder is due at 2400 s; the next call goes on to
    // 2400.5 s.
    run.Run(40 * 60 - 1, 0.25);
    EXPECT_TRUE(Toast::history().empty());
    run.Run(1.5, 0.25);
    EXPECT_EQ(Toast::current(), "Free Roam: Your daily prize is waiting");
    EXPECT_TRUE(Notifications::Scheduled().empty());
    ASSERT_EQ(Notifications::History().size(), 1u);
    EXPECT_EQ(Notifications::History()[0].outcome, c.outcome);
    // A further minute shows that a fired notification does not come back.
    run.Run(60, 0.25);
    EXPECT_EQ(Toast::history().size(), 1u);
  }
}

TEST(NotificationServiceTest, OneDueWhileClosedShowsOnceAtTheNextStartUnlessItIsMoreThanADayLate) {
  struct Case {
    std::chrono::system_clock::duration nextStart;  // after the first
    // Lateness counts from the due time, 40 minutes after the first start. A start after 3 h is 2
    // h 20 min late and still shows it; the middle two cases lie one minute on either side of the
    // 24 h limit.
    bool shown;
  } cases[] = {{3h, true}, {40min + 24h - 1min, true}, {40min + 24h + 1min, false}, {48h, false}};
  for (const Case& c : cases) {
    TempDir dir;
    {
      ServicesRun first({.folder = dir.path()});
      RegisterDefaultChannels();
      Notifications::SendNotification(Reminder("Come back and drive", 40min), "Default Channel");
      // This one is not due in any case, so it shows that handling the late one leaves the rest of
      // the schedule alone.
      Notifications::SendNotification(Reminder("A week from now", 24h * 7), "Default Channel");
      first.Run(1.0, 0.25);  // the game closes before it comes due: it stays with the service
    }
    {
      // Late notifications are dealt with as the services start, so the log capture has to come
      // first.
      LogCapture log;
      ServicesRun second({.folder = dir.path(), .start = kMonday + c.nextStart});
      second.Run(Toast::kLongSeconds + 1.0, 0.25);
      EXPECT_EQ(Toast::history().size(), c.shown ? 1u : 0u);
      EXPECT_EQ(log.Contains("Notification dropped: 'Come back and drive'"), !c.shown);
      ASSERT_EQ(Notifications::Scheduled().size(), 1u);
      EXPECT_EQ(Notifications::Scheduled()[0].notification.text, "A week from now");
      ASSERT_EQ(Notifications::History().size(), 1u);
      EXPECT_EQ(Notifications::History()[0].outcome,
                c.shown ? NotificationOutcome::Toast : NotificationOutcome::Dropped);
    }
    // Channels are registered in the first run only; finding two of them here shows that they are
    // stored with the schedule.
    ServicesRun third({.folder = dir.path(), .start = kMonday + c.nextStart + 1h});
    third.Run(Toast::kLongSeconds + 1.0, 0.25);
    EXPECT_TRUE(Toast::history().empty()) << "handled once, not at every start";
    EXPECT_EQ(Notifications::Channels().size(), 2u);
    EXPECT_EQ(Notifications::Scheduled().size(), 1u);
  }
}

TEST(NotificationServiceTest, NotificationsDueTogetherShowOneAfterAnother) {
  ServicesRun run;
  RegisterDefaultChannels();
  // Sent in the reverse of their fire order. Both are due by 2.5 s, yet the earlier one still
  // holds the screen and the later one waits its turn.
  Notifications::SendNotification(Reminder("second", 2s), "Default Channel");
  Notifications::SendNotification(Reminder("first", 1s), "Default Channel");
  run.Run(2.5, 0.25);
  EXPECT_EQ(Toast::current(), "Free Roam: first");
  run.Run(Toast::kLongSeconds, 0.25);
  EXPECT_EQ(Toast::current(), "Free Roam: second");
}

TEST(NotificationServiceTest, TheListingShowsEachNotificationWithItsTimeAndChannel) {
  TempDir dir;
  const auto file = dir.path() / Notifications::kFileName;
  std::ostringstream none;
  std::string error;
  // The file does not exist yet, which counts as an empty schedule and not as an error.
  EXPECT_TRUE(PrintNotificationSchedule(file, none, &error));
  EXPECT_NE(none.str().find("No notifications are scheduled"), std::string::npos);
  {
    ServicesRun run({.folder = dir.path()});
    RegisterDefaultChannels();
    Notifications::SendNotification(Reminder("Come back soon", 36min), "Default Channel");
    Notifications::SendNotification(Reminder("Shown already", 1s), "channel_1");
    // Enough for the 1 s notification to fire and move to the history, so the listing has one
    // entry of each kind.
    run.Run(1.5, 0.25);
  }
  std::ostringstream out;
  ASSERT_TRUE(PrintNotificationSchedule(file, out, &error)) << error;
  const std::string text = out.str();
  EXPECT_NE(text.find("1 scheduled notification:"), std::string::npos) << text;
  EXPECT_NE(text.find("channel_0 (Default Channel)  Free Roam: Come back soon"), std::string::npos) << text;
  EXPECT_NE(text.find("toast  channel_1  Free Roam: Shown already"), std::string::npos) << text;

  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // listing reads it.
  std::ofstream(dir.path() / "other.sqlite") << "this is not a database, just some text that fills a page";
  std::ostringstream bad;
  EXPECT_FALSE(PrintNotificationSchedule(dir.path() / "other.sqlite", bad, &error));
  EXPECT_NE(error.find("is not a database"), std::string::npos) << error;
}

TEST(NotificationServiceTest, ADamagedScheduleIsSetAsideAndTheServiceStartsAfresh) {
  TempDir dir;
  std::ofstream(dir.path() / Notifications::kFileName) << std::string(4096, 'x');
  LogCapture log;
  ServicesRun run({.folder = dir.path()});
  EXPECT_TRUE(log.Contains("is not a database"));
  RegisterDefaultChannels();
  EXPECT_NE(Notifications::SendNotification(Reminder("kept", 40min), "Default Channel"), 0);
  int broken = 0;
  // Counts names that start with the prefix: rfind with position 0 can match only at the
  // beginning, and each comparison adds 0 or 1.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    broken += e.path().filename().string().rfind("notifications.sqlite.broken-", 0) == 0;
  EXPECT_EQ(broken, 1);
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(PrintNotificationSchedule(dir.path() / Notifications::kFileName, out, &error)) << error;
  EXPECT_NE(out.str().find("kept"), std::string::npos);
}

TEST(NotificationServiceTest, AHandEditedRowIsSkippedAndTheRestIsKept) {
  // A text for a time, and times no clock can hold (at the 64-bit limits).
  for (const char* edit : {"fire_at = 'soon'", "fire_at = 9223372036854775807", "sent_at = 9223372036854775807",
                           "fire_at = -9223372036854775808", "sent_at = -9223372036854775807"}) {
    TempDir dir;
    {
      ServicesRun run({.folder = dir.path()});
      RegisterDefaultChannels();
      Notifications::SendNotification(Reminder("good", 40min), "Default Channel");
      Notifications::SendNotification(Reminder("edited", 41min), "Default Channel");
    }
    const std::string file = (dir.path() / Notifications::kFileName).string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("UPDATE scheduled SET ") + edit + " WHERE body = 'edited'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
      LogCapture log;
      ServicesRun run({.folder = dir.path(), .start = kMonday + 1min});
      EXPECT_TRUE(log.Contains("has 1 unreadable scheduled rows; they are skipped and left in the file")) << edit;
      ASSERT_EQ(Notifications::Scheduled().size(), 1u) << edit;
      EXPECT_EQ(Notifications::Scheduled()[0].notification.text, "good");
      run.Run(3000.0, 5.0);  // past both times
      std::ostringstream listing;
      std::string error;
      EXPECT_TRUE(PrintNotificationSchedule(file, listing, &error)) << error;
    }
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM scheduled WHERE body = 'edited'", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1) << edit << ": the row stays in the file";
    sqlite3_finalize(count);
    sqlite3_close(db);
  }
}

}  // namespace
}  // namespace fr::test
