/*
 * Shows desktop notifications one at a time on a worker thread. Show queues a job under the mutex
 * and wakes Run, which takes jobs in order, calls libnotify with the mutex free and posts each
 * outcome back through the engine. The destructor sets the stop flag, empties the queue and waits
 * for the worker to end.
 */
#include "platform/notifications/desktop_notifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/engine_core.h"

namespace fr::notifications {

bool DesktopNotifier::SessionBusAvailable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

DesktopNotifier::DesktopNotifier(Engine& engine, std::string appName)
    : engine_(engine), appName_(std::move(appName)), worker_([this] { Run(); }) {}

DesktopNotifier::~DesktopNotifier() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot check the flag, miss the change and then sleep
    // through the wake-up.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void DesktopNotifier::Show(std::string title, std::string body, Done done) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(title), std::move(body), std::move(done)});
  }
  wake_.notify_one();
}

void DesktopNotifier::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    bool shown = false;
    std::string error;
    // Tried for each job until it succeeds, so a failed start fails that job alone and the next
    // one tries again.
    if (!notify_is_initted() && !notify_init(appName_.c_str())) {
      error = "libnotify could not start";
    } else {
      NotifyNotification* n = notify_notification_new(job.title.c_str(), job.body.c_str(), "applications-games");
      notify_notification_set_timeout(n, NOTIFY_EXPIRES_DEFAULT);
      GError* gerror = nullptr;
      shown = notify_notification_show(n, &gerror);
      if (gerror) {
        error = gerror->message;
        g_error_free(gerror);
      }
      g_object_unref(G_OBJECT(n));
    }
    engine_.Post([done = std::move(job.done), shown, error] { done(shown, error); });
  }
  if (notify_is_initted()) notify_uninit();
}

}  // namespace fr::notifications
