// What the reminder component reads from the ad facade (AdsLoader): its
// switch for local notifications, the reminder texts its scene author filled
// in, and its debug log. The facade implements this; PushNotifications sits
// on the facade's object and finds it there. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace fr {

class NotificationSettings {
 public:
  virtual ~NotificationSettings() = default;
  // The facade's SendNotifications: off means no notifications at all.
  virtual bool SendNotificationsEnabled() const = 0;
  // The facade's NotificationStrings: entry k is the text of notification k.
  virtual const std::vector<std::string>& NotificationTexts() const = 0;
  // The facade's Log: the ad subsystem's debug panel, shown only when its debug switch is on.
  virtual void DebugLog(const std::string& line) = 0;
};

}  // namespace fr
