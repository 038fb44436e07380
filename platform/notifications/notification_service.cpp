// The notification service in the running engine: the schedule in memory
// mirrored to its file, and the delivery of what comes due.
#include <algorithm>
#include <deque>

#include "platform/engine.h"
#include "platform/notifications.h"
#include "platform/notifications/desktop_notifier.h"
#include "platform/notifications/notification_store.h"
#include "platform/toast.h"

namespace fr {
namespace {

using notifications::DesktopNotifier;
using notifications::FormatLocalTime;
using notifications::NotificationStore;

// Toasts of notifications due together follow one another this far apart (real time).
constexpr double kToastGap = Toast::kLongSeconds + 0.25;

// Keeps the schedule sorted by fire time and looks at its front each frame. Changes go to both the
// in-memory lists and store_, so the next start can load what this run left. A notification moves
// from scheduled_ through Handle into history_, and its text goes to the desktop or into toasts_.
class NotificationService final : public EngineSystem {
 public:
  NotificationService(Engine& engine, NotificationServiceOptions options) : engine_(engine), store_(options.file) {
    channels_ = notifications::LoadChannels(store_.db());
    scheduled_ = notifications::LoadScheduled(store_.db());
    history_ = notifications::LoadHistory(store_.db());
    const bool phone = engine.config().platform != RuntimePlatform::Desktop;
    // desktop_ stays null in headless runs, on the phone platforms, without a session bus or when
    // the options forbid it. Handle takes a null desktop_ as the sign to use toasts.
    if (options.desktop && !engine.config().headless && !phone && DesktopNotifier::SessionBusAvailable())
      desktop_ = std::make_unique<DesktopNotifier>(engine, Application::productName());
  }

  static NotificationService* Find() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<NotificationService>() : nullptr;
  }

  WallTime Now() const { return Time::wallClock(); }

  // Handles everything due, then shows at most one toast. NOW is read once, so notifications due
  // together are judged against the same time. The loop can stop at the first one not yet due
  // because scheduled_ is sorted.
  void BeginFrame() override {
    const WallTime now = Now();
    while (!scheduled_.empty() && scheduled_.front().notification.fireTime <= now) {
      ScheduledNotification due = std::move(scheduled_.front());
      scheduled_.erase(scheduled_.begin());
      // Taken out of the list and the store before it is handled, so it is not due again in the
      // next frame or at the next start.
      store_.RemoveScheduled(due.id);
      Handle(std::move(due), now);
    }
    // Three notifications due together appear at t, t + kToastGap and t + 2 * kToastGap.
    // nextToastAt_ starts at 0, so the first one does not wait.
    if (!toasts_.empty() && Time::realtimeSinceStartup() >= nextToastAt_) {
      Toast::Show(toasts_.front(), Toast::kLongSeconds);
      toasts_.pop_front();
      nextToastAt_ = Time::realtimeSinceStartup() + kToastGap;
    }
  }

  void RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
      Log::Warning("A notification channel needs an identifier; the channel '" + channel.name + "' is not registered.");
      return;
    }
    // A known identifier is overwritten in place, which keeps the order of registration that Send
    // relies on when it looks up a name.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
      *it = channel;
    else
      channels_.push_back(channel);
    store_.SaveChannel(channel);
  }

  int64_t Send(const Notification& notification, std::string_view channel) {
    // Identifiers are tried on all channels before any name. With channel "a" named "b" and
    // channel "b" named "c", sending to "b" picks the second, although the first was registered
    // earlier. Among equal names the earliest wins, since MATCH is then no longer null.
    const NotificationChannel* match = nullptr;
    for (const auto& c : channels_)
      if (c.id == channel) match = &c;
    for (const auto& c : channels_)
      if (!match && c.name == channel) match = &c;
    if (!match) {
      Log::Warning("No notification channel '" + std::string(channel) +
                   "' is registered; register it before sending. The notification '" + notification.text +
                   "' is not scheduled.");
      return 0;
    }
    ScheduledNotification s;
    s.notification = notification;
    // The file keeps whole seconds; memory keeps what the file will read back.
    s.notification.fireTime = std::chrono::floor<std::chrono::seconds>(notification.fireTime);
    s.sentAt = std::chrono::floor<std::chrono::seconds>(Now());
    s.channelId = match->id;
    s.id = store_.AddScheduled(s);
    // Nothing goes into memory when the store gave no identifier, so the list never holds an entry
    // that the file lacks.
    if (s.id == 0) return 0;
    // upper_bound places the new entry behind those with the same time, so equal times fire in the
    // order they were sent: 20 added to 10, 20, 30 goes between 20 and 30. A time already past is
    // accepted and handled in the next frame.
    const auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), s, [](const auto& a, const auto& b) {
      return a.notification.fireTime < b.notification.fireTime;
    });
    scheduled_.insert(at, s);
    return s.id;
  }

  // Affects only what has not come due. Toasts already waiting in toasts_ still appear, and the
  // history stays.
  void CancelAll() {
    scheduled_.clear();
    store_.RemoveAllScheduled();
  }

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
  const std::vector<DeliveredNotification>& history() const { return history_; }

 private:
  // Decides the outcome, starts the showing and records it in the history. DUE has already left
  // the schedule, so this is its only handling, whether it is shown or dropped.
  void Handle(ScheduledNotification due, WallTime now) {
    const Notification& n = due.notification;
    DeliveredNotification d;
    d.handledAt = std::chrono::floor<std::chrono::seconds>(now);
    // Exactly 24 hours late is still shown; only more than that is dropped.
    if (now - n.fireTime > Notifications::kLateLimit) {
      d.outcome = NotificationOutcome::Dropped;
      Log::Info("Notification dropped: '" + n.text + "' was due at " + FormatLocalTime(n.fireTime) +
                ", more than a day ago.");
    } else if (engine_.config().platform != RuntimePlatform::Desktop) {
      d.outcome = NotificationOutcome::Phone;
    } else {
      // Desktop is recorded before the desktop has answered; the callback below changes it to
      // Toast if the answer is no.
      d.outcome = desktop_ ? NotificationOutcome::Desktop : NotificationOutcome::Toast;
    }
    if (d.outcome != NotificationOutcome::Dropped)
      Log::Info("Notification shown (" + std::string(NotificationOutcomeName(d.outcome)) + ", " + due.channelId +
                "): " + n.title + ": " + n.text);
    if (d.outcome == NotificationOutcome::Desktop) {
      // The callback runs after this method has returned and DUE has been moved away, so it needs
      // its own copies of the identifier and the text.
      const int64_t id = due.id;
      const std::string toast = n.title + ": " + n.text;
      // The answer arrives on the main thread through the engine's queue, by which time the
      // history entry written below exists and can be corrected in both the store and memory.
      desktop_->Show(n.title, n.text, [this, id, toast](bool shown, const std::string& error) {
        if (shown) return;
        // The desktop would not take it: it shows in the game, and so do the rest.
        Log::Warning("The desktop did not show the notification (" + error +
                     "); notifications show in the game from now on.");
        desktop_.reset();
        store_.SetOutcome(id, NotificationOutcome::Toast);
        for (auto& h : history_)
          if (h.scheduled.id == id) h.outcome = NotificationOutcome::Toast;
        toasts_.push_back(toast);
      });
    } else if (d.outcome != NotificationOutcome::Dropped) {
      toasts_.push_back(n.title + ": " + n.text);
    }
    // N refers into DUE, so this move must follow the last use of N.
    d.scheduled = std::move(due);
    store_.AddHistory(d);
    history_.push_back(std::move(d));
    // Each call adds one entry, so removing one is enough to hold the limit: the 101st pushes out
    // the oldest.
    if (history_.size() > static_cast<size_t>(Notifications::kHistoryLimit)) history_.erase(history_.begin());
  }

  Engine& engine_;
  NotificationStore store_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;  // by fire time
  std::vector<DeliveredNotification> history_;    // oldest first
  // Texts waiting for their turn. They live in memory only and are lost when the game ends, though
  // the history already lists them as shown.
  std::deque<std::string> toasts_;
  // Measured in real time since start-up, so it does not follow the wall clock that decides when a
  // notification is due.
  double nextToastAt_ = 0.0;
  std::unique_ptr<DesktopNotifier> desktop_;  // last: its worker ends before the rest goes
};

// Used by the calls that change something, which would otherwise be lost without a trace. The
// queries use Find directly and quietly return an empty list.
NotificationService* RequireService(const char* doing) {
  NotificationService* s = NotificationService::Find();
  if (!s) Log::Warning(std::string("The notification service is not running; cannot ") + doing + ".");
  return s;
}

}  // namespace

const char* NotificationOutcomeName(NotificationOutcome outcome) {
  switch (outcome) {
    case NotificationOutcome::Desktop: return "desktop";
    case NotificationOutcome::Toast: return "toast";
    case NotificationOutcome::Phone: return "phone";
    case NotificationOutcome::Dropped: return "dropped";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new outcome is not named.
  return "?";
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
  if (NotificationService* s = RequireService("register a channel")) s->RegisterChannel(channel);
}

int64_t Notifications::SendNotification(const Notification& notification, std::string_view channel) {
  NotificationService* s = RequireService("schedule a notification");
  return s ? s->Send(notification, channel) : 0;
}

void Notifications::CancelAll() {
  if (NotificationService* s = RequireService("cancel notifications")) s->CancelAll();
}

std::vector<NotificationChannel> Notifications::Channels() {
  NotificationService* s = NotificationService::Find();
  // Returns a copy, so the caller may register channels while going through it; Scheduled and
  // History do the same.
  return s ? s->channels() : std::vector<NotificationChannel>{};
}

std::vector<ScheduledNotification> Notifications::Scheduled() {
  NotificationService* s = NotificationService::Find();
  return s ? s->scheduled() : std::vector<ScheduledNotification>{};
}

std::vector<DeliveredNotification> Notifications::History() {
  NotificationService* s = NotificationService::Find();
  return s ? s->history() : std::vector<DeliveredNotification>{};
}

// Works without a running service, as it reads the engine's clock directly.
WallTime Notifications::Now() { return Time::wallClock(); }

bool Notifications::running() { return NotificationService::Find() != nullptr; }

void InstallNotificationService(Engine& engine, NotificationServiceOptions options) {
  // A second service on the same file would load the same schedule and handle each notification
  // again.
  if (engine.GetSystem<NotificationService>()) {
    Log::Warning("The notification service is already running; the second start is ignored.");
    return;
  }
  engine.AddSystem(std::make_unique<NotificationService>(engine, std::move(options)));
}

}  // namespace fr
