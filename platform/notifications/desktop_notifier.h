// Desktop notifications through libnotify, which speaks to the desktop's
// notification service over the session D-Bus. A D-Bus call can wait for a
// while, so the notifier has a worker thread of its own; each outcome reaches
// the main thread through Engine::Post. Private to the notification service.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace fr {
class Engine;
}

namespace fr::notifications {

class DesktopNotifier {
 public:
  // SHOWN is true when the desktop took the notification; ERROR says why not.
  using Done = std::function<void(bool shown, const std::string& error)>;

  // True when a session bus is there to reach (DBUS_SESSION_BUS_ADDRESS, or
  // the user's bus socket in XDG_RUNTIME_DIR). Any thread.
  static bool SessionBusAvailable();

  DesktopNotifier(Engine& engine, std::string appName);
  // Lets a notification being shown finish, drops the ones still waiting.
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // Main thread. DONE runs on the main thread once the desktop answered.
  void Show(std::string title, std::string body, Done done);

 private:
  struct Job {
    std::string title;
    std::string body;
    Done done;
  };
  void Run();

  Engine& engine_;
  std::string appName_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;   // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::thread worker_;     // last: starts once the rest is ready
};

}  // namespace fr::notifications
