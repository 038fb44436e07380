// Schedules the game's seven reminder notifications, once per installation,
// a few seconds after it starts: 3 s after Start it checks the facade's
// switch and fills seven channels, 2 s later registers them, then sends one
// notification a second, each to fire 36 to 47 whole minutes after it was
// sent, and finally stores "NotificationsSent" = 1. Once that is stored,
// every later start only prints the reminder line. If the component ends
// before the seventh is sent, the flag stays 0 and the next start schedules
// all seven again. Lives on the ad facade's object, which it reads its switch
// and texts from (NotificationSettings). Delays are game time. Main thread only.
#pragma once

#include <array>
#include <random>

#include "kernel/pref_keys.h"
#include "platform/engine.h"
#include "platform/notifications.h"

namespace fr {

class NotificationSettings;

class PushNotifications : public Component {
 public:
  static constexpr const char* kNotificationsSentKey = pref_keys::kNotificationsSentKey;
  static constexpr int kCount = 7;
  static constexpr float kFirstDelay = 3.f;     // after Start, before IntilizeNotification
  static constexpr float kRegisterDelay = 2.f;  // after the channels are filled
  static constexpr float kSendGap = 1.f;        // before each notification
  static constexpr int kEarliestMinutes = 36;   // fire time, whole minutes after sending
  static constexpr int kLatestMinutes = 47;
  static constexpr const char* kChannelArgument = "Default Channel";
  // Logged, and shown on the ad debug panel, without its colour tags (PlainText).
  static constexpr const char* kReminderLine =
      "<color=red>Local Notification:</color> Make sure you have entered strings in AdsLoader NotificationStrings";

  std::array<NotificationChannel, kCount> channels;
  NotificationChannel test;  // not used

  void Start() override;

  // Checks the switch and the flag and fills the channels.
  void IntilizeNotification();
  // Registers the channels and starts the sending.
  void RegisterChannels();
  // Sends the seven notifications, one a second, then stores the flag.
  Routine SendNotifications();

 private:
  NotificationSettings* Settings() const;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace fr
