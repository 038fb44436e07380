// Desktop notifications over a real session D-Bus: a private dbus-daemon for
// the test, and on it a stand-in for the desktop's notification service that
// records what it was asked to show.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/notifications.h"
#include "platform/toast.h"
#include "tests/services_run.h"

namespace fr::test {
namespace {

// A session bus of the test's own, ended with the test.
class PrivateSessionBus {
 public:
  // With --fork the command returns once the daemon runs in the background, having printed its
  // address on the first line and its process ID on the second. Errors go into the same pipe.
  PrivateSessionBus() {
    FILE* p = popen("dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>&1", "r");
    if (!p) return;
    char line[512];
    if (fgets(line, sizeof line, p)) address_ = Trim(line);
    // Text that is not a number gives 0, which the destructor takes as no daemon to end.
    if (fgets(line, sizeof line, p)) pid_ = std::atoi(line);
    pclose(p);
    // An error message may stand where the address should be. Clearing it leaves an empty address,
    // which the test reports as a bus that did not start.
    if (address_.rfind("unix:", 0) != 0) address_.clear();
  }
  ~PrivateSessionBus() {
    // The daemon has detached itself, so closing the pipe does not end it. The check matters
    // because kill with 0 would signal the test's whole process group.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  const std::string& address() const { return address_; }

 private:
  // fgets keeps the line end, which must not become part of the address.
  static std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  std::string address_;
  int pid_ = 0;
};

// The argument order counts: Call picks the summary and the body of Notify by position, 3 and 4
// counted from 0.
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/></method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
</interface></node>)";

// The desktop's notification service as the bus sees it: it owns the
// well-known name and records each notification's summary and body.
class NotificationServer {
 public:
  // Returns only when Start has finished on the service's thread, so owned() is settled and the
  // name is on the bus, if it could be had, before a test sends anything.
  explicit NotificationServer(const std::string& address) : context_(g_main_context_new()) {
    loop_ = g_main_loop_new(context_, FALSE);
    std::mutex m;
    std::unique_lock lock(m);
    std::condition_variable ready;
    bool started = false;
    thread_ = std::thread([&] {
      // Must come before Start: GLib delivers the calls for a registered object to the context
      // that was the thread's default at registration. Without it they would go to the global
      // context, which this thread does not run.
      g_main_context_push_thread_default(context_);
      Start(address);
      {
        // Notified under the lock: the constructor, and with it READY, cannot
        // be gone before notify_one has returned.
        std::lock_guard l(m);
        started = true;
        ready.notify_one();
      }
      g_main_loop_run(loop_);
      // Null if Start could not connect. Closed here, on the thread that made it, once the loop no
      // longer handles calls.
      if (connection_) {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
      }
      g_main_context_pop_thread_default(context_);
    });
    // The flag covers both a wake-up without cause and a thread that was ready before the wait
    // began.
    ready.wait(lock, [&] { return started; });
  }
  ~NotificationServer() {
    // The quit is queued on the service's context rather than called directly. If the loop has not
    // begun to run yet, it still finds the request waiting, whereas a direct quit would be lost.
    g_main_context_invoke(
        context_,
        [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // The thread uses the loop and the context to its very end, so both are released only after
    // the join.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  // Needs no lock, as it is written only in Start, before the constructor returns.
  bool owned() const { return owned_; }
  // Returns a copy made under the lock, because Call may add to the list on the service's thread
  // at the same moment.
  std::vector<std::pair<std::string, std::string>> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  void Start(const std::string& address) {
    // Opens a connection of its own instead of the process's shared one, so the service is a
    // separate client on the bus from the game it answers.
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!connection_) return;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable{&NotificationServer::Call, nullptr, nullptr, {}};
    // The object is registered before the name is requested, so that a call arriving as soon as
    // the name is owned finds its methods.
    g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this,
                                      nullptr, nullptr);
    g_dbus_node_info_unref(node);
    // Flag 4 asks not to be queued: if the name is taken the request fails at once instead of
    // waiting for the owner to leave.
    GVariant* reply = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) {
      guint32 result = 0;
      g_variant_get(reply, "(u)", &result);
      owned_ = result == 1;  // the primary owner
      g_variant_unref(reply);
    }
  }

  // Runs on the service's thread. self is the pointer given at registration, and each branch
  // answers the invocation exactly once, or the caller would wait until its timeout.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<NotificationServer*>(self);
    const std::string name = method;
    if (name == "Notify") {
      const gchar* summary = nullptr;
      const gchar* body = nullptr;
      // "&s" borrows the string from the parameters without copying it; emplace_back below makes
      // the copy that outlives the call.
      g_variant_get_child(parameters, 3, "&s", &summary);
      g_variant_get_child(parameters, 4, "&s", &body);
      {
        // Recorded before the reply goes out, so a caller that has its answer can already find the
        // notification in shown().
        std::lock_guard lock(server->mutex_);
        server->shown_.emplace_back(summary, body);
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    } else if (name == "GetCapabilities") {
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "freeroam", "1", "1.2"));
    } else {
      // An empty reply, which fits CloseNotification, as it returns nothing.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  GMainContext* context_;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  bool owned_ = false;
  // Guards shown_, which the service's thread writes and the test reads.
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> shown_;
  std::thread thread_;
};

// Runs until the service has handled the notification due in a second (the
// desktop's answer comes from the notifier's thread), or gives up after a while.
void RunUntilHandled(ServicesRun& run, size_t toasts) {
  // Six frames of 0.25 s go past the moment, one second ahead, at which the notification is due.
  run.Run(1.5, 0.25);
  for (int i = 0; i < 400 && Notifications::History().empty(); ++i) run.Run(0.01, 0.01);
  // Waits up to 200 * 10 ms = 2 s of real time for the toasts. With toasts at 0 the condition is
  // false at once and the loop is skipped.
  for (int i = 0; i < 200 && Toast::history().size() < toasts; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the D-Bus answer is real time
    run.Run(0.01, 0.01);
  }
}

TEST(DesktopNotificationsTest, AWindowRunShowsItsNotificationsOnTheDesktopAndFallsBackToAToast) {
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon could not start a session bus";
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards before serves only to
  // tell whether the variable was set at all.
  const std::string saved = before ? before : "";
  // Set before either run is created, so that the notifier meets the private bus and not the
  // desktop of whoever runs the test.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  const Notification n{"Free Roam", "Your daily prize is waiting", "icon_1", "icon_0", {}};
  auto send = [&] {
    Notifications::RegisterChannel({"channel_0", "Default Channel", NotificationImportance::High, "Generic"});
    Notification due = n;
    // The time is taken at each send, so both runs get a notification that is due one second after
    // their own start.
    due.fireTime = Time::wallClock() + std::chrono::seconds(1);
    Notifications::SendNotification(due, "Default Channel");
  };
  {
    // Nobody serves notifications on this bus yet: the game shows the toast itself.
    LogCapture log;
    ServicesRun run({.windowed = true});
    send();
    RunUntilHandled(run, 1);
    ASSERT_EQ(Notifications::History().size(), 1u);
    EXPECT_EQ(Notifications::History()[0].outcome, NotificationOutcome::Toast);
    EXPECT_EQ(Toast::history(), std::vector<std::string>{"Free Roam: Your daily prize is waiting"});
    EXPECT_TRUE(log.Contains("The desktop did not show the notification"));
  }
  {
    // Declared before the run, so the service is still there when the run is torn down.
    NotificationServer server(bus.address());
    ASSERT_TRUE(server.owned());
    ServicesRun run({.windowed = true});
    send();
    RunUntilHandled(run, 0);
    // The service records on its own thread in real time, so plain sleeping is enough here and no
    // frames are needed.
    for (int i = 0; i < 200 && server.shown().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.Run(0.1, 0.01);
    ASSERT_EQ(Notifications::History().size(), 1u);
    EXPECT_EQ(Notifications::History()[0].outcome, NotificationOutcome::Desktop);
    EXPECT_EQ(server.shown(), (std::vector<std::pair<std::string, std::string>>{{n.title, n.text}}));
    // The first run did show a toast, so this also relies on the history starting empty with the
    // new run.
    EXPECT_TRUE(Toast::history().empty());
  }
  // A variable that was not set is removed again rather than left as an empty string, which is a
  // different state for later readers.
  if (before)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace fr::test
