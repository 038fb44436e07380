/*
 * Steps a manual clock through the reminder component's timeline: at 3 s it announces its
 * channels, at 5 s it registers them, then it sends one text a second until the seventh at 12 s,
 * when it stores a flag that keeps later starts from sending. The component reads its switch and
 * texts from the facade on the same object and writes its debug lines there. Tests that start the
 * game twice share a folder, so the second start finds the preferences and the schedule the first
 * one left.
 */
#include "services/push_notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "kernel/design_text.h"
#include "kernel/notification_settings.h"
#include "platform/prefs.h"
#include "services/reminder_texts.h"
#include "tests/services_run.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

// The ad facade as the reminder component sees it: its switch, its texts and
// the debug lines it was given.
class FacadeSettings : public Component, public NotificationSettings {
 public:
  bool on = true;
  std::vector<std::string> texts{kReminderTexts.begin(), kReminderTexts.end()};
  std::vector<std::string> debug;

  bool SendNotificationsEnabled() const override { return on; }
  const std::vector<std::string>& NotificationTexts() const override { return texts; }
  void DebugLog(const std::string& line) override { debug.push_back(line); }
};

// One start of the game with the facade's object carrying the reminder component.
struct Start {
  explicit Start(const ServicesRunOptions& o = {}, bool on = true, size_t texts = 7) : run(o) {
    GameObject& object = GameObject::Create("AdsLoader");
    facade = &object.AddComponent<FacadeSettings>();
    facade->on = on;
    // Cuts the list from the end: 6 drops the last text. This happens before the component is
    // added, so it never sees the full list.
    facade->texts.resize(texts);
    push = &object.AddComponent<PushNotifications>();
  }
  // Matches whole lines only, so an expected line needs its exact ending, even a trailing space.
  bool Has(const std::string& line) const {
    return std::find(facade->debug.begin(), facade->debug.end(), line) != facade->debug.end();
  }
  ServicesRun run;
  // Both pointers borrow from the object in the run's scene and must not be used once that object
  // is destroyed.
  FacadeSettings* facade = nullptr;
  PushNotifications* push = nullptr;
};

// Reads 0 while the flag is not stored, as after DeleteAll.
int Sent() { return PlayerPrefs::GetInt(PushNotifications::kNotificationsSentKey); }

TEST(PushNotificationsTest, FirstStartRegistersSevenChannelsThenSendsSevenOneSecondApartAndSetsTheFlag) {
  Start s;
  LogCapture log;
  // Stops one 0.01 s frame short of 3 s; the next 0.02 s crosses it and leaves the clock just past
  // the mark for the steps that follow.
  s.run.Run(2.99, 0.01);
  EXPECT_TRUE(s.facade->debug.empty());
  s.run.Run(0.02, 0.01);  // 3 s: the switch, the reminder line and the channels
  EXPECT_TRUE(log.Contains(PlainText(PushNotifications::kReminderLine)));
  EXPECT_TRUE(s.Has(PlainText(PushNotifications::kReminderLine)));
  EXPECT_TRUE(s.Has("Creating Channels...."));
  EXPECT_TRUE(s.Has("Channels0 - channel_0 created."));
  EXPECT_TRUE(s.Has("Channels6 - channel_6 created."));
  EXPECT_TRUE(Notifications::Channels().empty()) << "registered only 2 s later";

  s.run.Run(2.0, 0.01);  // 5 s
  const auto channels = Notifications::Channels();
  ASSERT_EQ(channels.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(channels[size_t(i)].id, "channel_" + std::to_string(i));
    EXPECT_EQ(channels[size_t(i)].name, "Default Channel");
    EXPECT_EQ(channels[size_t(i)].description, "Generic notifications");
    EXPECT_EQ(channels[size_t(i)].importance, NotificationImportance::High);
  }
  EXPECT_TRUE(s.Has("Registering Channels "));
  EXPECT_TRUE(s.Has("Registered Channel channel_6"));

  // Round k ends just after second 5 + k. The flag must stay 0 through k = 6 (11 s) and turn 1
  // only with the seventh text at 12 s.
  for (size_t k = 1; k <= 7; ++k) {
    EXPECT_EQ(Notifications::Scheduled().size(), k - 1);
    s.run.Run(1.0, 0.01);
    EXPECT_EQ(Notifications::Scheduled().size(), k) << "one a second";
    EXPECT_TRUE(s.Has("Notification sent: " + std::to_string(k - 1)));
    EXPECT_EQ(Sent(), k == 7 ? 1 : 0);
  }
  std::vector<std::string> texts;
  for (const ScheduledNotification& n : Notifications::Scheduled()) {
    texts.push_back(n.notification.text);
    EXPECT_EQ(n.notification.title, "Free Roam");
    EXPECT_EQ(n.notification.largeIcon, "icon_0");
    EXPECT_EQ(n.notification.smallIcon, "icon_1");
    EXPECT_EQ(n.channelId, "channel_0") << "sent to \"Default Channel\"";
    const auto after = n.notification.fireTime - n.sentAt;
    EXPECT_EQ(after % std::chrono::minutes(1), std::chrono::seconds(0)) << "whole minutes";
    EXPECT_GE(after, std::chrono::minutes(36));
    EXPECT_LE(after, std::chrono::minutes(47));
  }
  // The sending order is not checked, but sorting both lists still exposes a text sent twice or
  // left out.
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> expected(kReminderTexts.begin(), kReminderTexts.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

TEST(PushNotificationsTest, ASecondStartOnlyPrintsTheReminderLineAndSendingOffPrintsNothing) {
  struct Case {
    bool on;
    bool reminder;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    Start s({}, c.on);
    // With sending off the flag stays 0, so the silence in that case comes from the switch and not
    // from an earlier send.
    PlayerPrefs::SetInt(PushNotifications::kNotificationsSentKey, c.on ? 1 : 0);
    LogCapture log;
    s.run.Run(20.0, 0.05);
    EXPECT_EQ(log.Contains(PlainText(PushNotifications::kReminderLine)), c.reminder);
    EXPECT_EQ(s.facade->debug.size(), c.reminder ? 1u : 0u);
    EXPECT_TRUE(Notifications::Channels().empty());
    EXPECT_TRUE(Notifications::Scheduled().empty());
  }
}

TEST(PushNotificationsTest, EndingEarlyKeepsWhatWasSentAndTheNextStartSendsAllSevenAgain) {
  // Six texts: the seventh is missing. Leaving the scene after the fourth: the component ends.
  for (const bool leave : {false, true}) {
    TempDir dir;
    {
      // This run ends with its block, before the next start opens the same folder.
      Start s({.folder = dir.path()}, true, leave ? 7 : 6);
      LogCapture log;
      // Texts go out at 6, 7, 8 and 9 s, so 9.5 s leaves four sent; 20 s passes the 12 s mark
      // where the seventh text is looked up and not found.
      s.run.Run(leave ? 9.5 : 20.0, 0.05);
      if (leave) Destroy(s.push->gameObject());
      // Ten more seconds would show any text still sent after the component is gone.
      s.run.Run(10.0, 0.05);
      EXPECT_EQ(Notifications::Scheduled().size(), leave ? 4u : 6u);
      EXPECT_EQ(log.Contains("NotificationStrings has no text 6"), !leave);
      EXPECT_EQ(Sent(), 0);
    }
    // Two minutes later is well short of the shortest delay, 36 minutes, so none of the first
    // run's reminders is due yet.
    Start next({.folder = dir.path(), .start = kMonday + 2min});
    next.run.Run(13.0, 0.05);
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(Notifications::Scheduled().size(), leave ? 11u : 13u) << "sent again from the first";
  }
}

TEST(PushNotificationsTest, ANewGameErasesTheFlagButNotTheServicesSchedule) {
  TempDir dir;
  {
    Start s({.folder = dir.path()});
    s.run.Run(13.0, 0.05);
    ASSERT_EQ(Sent(), 1);
    PlayerPrefs::DeleteAll();  // the main menu's new game
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(Notifications::Scheduled().size(), 7u);
  }
  Start next({.folder = dir.path(), .start = kMonday + 1min});
  // Checked before a frame runs, so these seven come from the folder and not from the new
  // component.
  EXPECT_EQ(Notifications::Scheduled().size(), 7u);
  EXPECT_EQ(Notifications::Channels().size(), 7u);
  next.run.Run(13.0, 0.05);
  EXPECT_EQ(Notifications::Scheduled().size(), 14u) << "a new game schedules its own seven";
}

}  // namespace
}  // namespace fr::test
