/*
 * Runs the reminders as a chain of timed steps on one component: a delayed check, channel
 * registration, then a coroutine that sends. The channels array carries data from the first step
 * to the second. Each step looks the settings up again and stops the chain if they are gone.
 */
#include "services/push_notifications.h"

#include "kernel/design_text.h"
#include "kernel/notification_settings.h"
#include "platform/prefs.h"

namespace fr {

// Prefers the settings on this object and searches the scene otherwise; the result can be null, so
// callers test it.
NotificationSettings* PushNotifications::Settings() const {
  if (auto* here = gameObject().GetComponent<NotificationSettings>()) return here;
  return FindObjectOfType<NotificationSettings>();
}

void PushNotifications::Start() { Invoke(&PushNotifications::IntilizeNotification, kFirstDelay); }

void PushNotifications::IntilizeNotification() {
  NotificationSettings* settings = Settings();
  if (!settings || !settings->SendNotificationsEnabled()) return;
  Log::Info(PlainText(kReminderLine));
  settings->DebugLog(PlainText(kReminderLine));
  // Comes after the logging, so the reminder line appears even when the notifications were already
  // sent.
  if (PlayerPrefs::GetInt(kNotificationsSentKey, 0) != 0) return;
  settings->DebugLog("Creating Channels....");
  for (int i = 0; i < kCount; ++i) {
    NotificationChannel& c = channels[static_cast<size_t>(i)];
    c.id = "channel_" + std::to_string(i);
    c.name = "Default Channel";
    c.importance = NotificationImportance::High;
    c.description = "Generic notifications";
    settings->DebugLog("Channels" + std::to_string(i) + " - " + c.id + " created.");
  }
  Invoke(&PushNotifications::RegisterChannels, kRegisterDelay);
}

void PushNotifications::RegisterChannels() {
  NotificationSettings* settings = Settings();
  if (!settings) return;
  settings->DebugLog("Registering Channels ");
  for (const NotificationChannel& c : channels) {
    Notifications::RegisterChannel(c);
    settings->DebugLog("Registered Channel " + c.id);
  }
  StartCoroutine(SendNotifications());
}

Routine PushNotifications::SendNotifications() {
  // Both ends are included, so 36 and 47 can both be drawn.
  std::uniform_int_distribution<int> minutes(kEarliestMinutes, kLatestMinutes);
  for (int k = 0; k < kCount; ++k) {
    co_await WaitForSeconds{kSendGap};
    // Looked up after each wait, because the object may have gone while the coroutine was
    // suspended.
    NotificationSettings* settings = Settings();
    if (!settings) co_return;
    const std::vector<std::string>& texts = settings->NotificationTexts();
    // A missing or blank text ends the sending; the flag stays 0, so the next start tries again.
    if (static_cast<size_t>(k) >= texts.size() || texts[static_cast<size_t>(k)].empty()) {
      Log::Warning("Local Notification: NotificationStrings has no text " + std::to_string(k) +
                   "; the reminders from there on are not scheduled. Fill all seven texts.");
      co_return;
    }
    Notification n;
    n.title = Application::productName();
    n.text = texts[static_cast<size_t>(k)];
    n.largeIcon = "icon_0";
    n.smallIcon = "icon_1";
    // Counted from this send, so the order of firing is not the order of sending: a first one
    // drawn at 47 minutes fires after a seventh drawn at 36.
    n.fireTime = Notifications::Now() + std::chrono::minutes(minutes(random_));
    Notifications::SendNotification(n, kChannelArgument);
    settings->DebugLog("Notification sent: " + std::to_string(k));
  }
  // Reached only after all seven sends. If text 3 is blank, 0 to 2 have gone out and the next
  // start sends them again.
  PlayerPrefs::SetInt(kNotificationsSentKey, 1);
}

}  // namespace fr
