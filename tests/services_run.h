// One start of the game for the services' tests: an engine on the manual
// clock whose wall clock starts at a chosen time, with the notification
// service and the game services, on files in a folder (so a later start finds
// what an earlier one left) or in memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/notifications.h"

namespace fr::test {

using namespace std::chrono_literals;

// Monday 12 May 2025, 09:00 UTC: where the tests' wall clocks start.
inline const std::chrono::system_clock::time_point kMonday =
    std::chrono::sys_days{std::chrono::year{2025} / std::chrono::May / 12} + 9h;

struct ServicesRunOptions {
  std::filesystem::path folder;  // empty: everything in memory
  std::chrono::system_clock::time_point start = kMonday;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  bool offline = false;
  bool windowed = false;    // a window run, where the desktop's notifications may be used
  std::string definitions;  // empty: the built-in ones
};

class ServicesRun {
 public:
  explicit ServicesRun(const ServicesRunOptions& o = {}) : engine(Config(o)) {
    NotificationServiceOptions n;
    if (!o.folder.empty()) n.file = o.folder / Notifications::kFileName;
    InstallNotificationService(engine, n);
    GameServicesOptions g;
    if (!o.folder.empty()) g.file = o.folder / GameServices::kFileName;
    g.definitions = o.definitions;
    InstallGameServices(engine, g);
    SceneManager::RegisterScene("Test", [](Scene&) {});
    engine.LoadSceneNow("Test");
  }

  // Runs frames of DT until SECONDS of real time have passed.
  void Run(double seconds, double dt = 1.0 / 60.0) {
    const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < until) engine.Step(dt);
  }

  Engine engine;

 private:
  static EngineConfig Config(const ServicesRunOptions& o) {
    EngineConfig c = EngineConfig::Quiet();
    c.wallClockStart = o.start;
    c.platform = o.platform;
    c.offline = o.offline;
    c.headless = !o.windowed;
    if (!o.folder.empty()) {
      c.dataDir = o.folder;
      c.inMemoryPrefs = false;
    }
    return c;
  }
};

}  // namespace fr::test
