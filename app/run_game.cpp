#include "app/run_game.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/services_setup.h"
#include "frontend/scene_switch.h"
#include "harness/ads_demo.h"
#include "harness/benchmark.h"
#include "harness/career.h"
#include "harness/demo.h"
#include "harness/handling_report.h"
#include "harness/promo_server.h"
#include "harness/script.h"
#include "harness/state_dump.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/notifications.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/remote_settings.h"
#include "platform/render.h"
#include "platform/run_settings.h"
#include "platform/traffic.h"
#include "platform/window.h"
#include "scenes/frontend/start_scene.h"
#include "scenes/run_objects.h"
#include "scenes/scene_registry.h"
#include "settings/game_audio.h"
#include "settings/graphics_quality.h"
#include "settings/set_language.h"

namespace fr {

namespace {

// The signal that asked the run to stop (SIGINT, SIGTERM), or 0. The handler
// is reset by the first signal, so a second Ctrl+C ends the process at once.
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int signal) { gStopSignal = signal; }

void InstallStopSignals() {
  gStopSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The reason a windowed run stops, in a message box on WINDOW (it was
// printed and logged already). Nothing is left to save by then, so a stop
// signal while the box waits ends the game at once.
void ShowStopMessage(WindowSystem& window, const std::string& text) {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  window.ShowStopMessage(text);
}

// Thrown by the frame step when the run must end: a stop signal, or the game
// quit. It unwinds whichever loop is driving (a script, the attract mode, the
// plain frame loop) back to RunGame between two frames, so every loop stops
// within a frame without checking by itself, and the run then ends as a quit.
struct RunStopped {
  int status;  // 128 + the signal, or 0 for a quit
};

// The text of a file named on the command line, or nothing after one line
// on stderr naming the file, what is wrong and, for a file too large, the limit.
std::optional<std::string> ReadInputFile(const std::string& path, const char* kind, size_t maxBytes) {
  BoundedRead read = ReadBoundedFile(path, maxBytes);
  if (!read.bytes) std::cerr << "freeroam: the " << kind << " file '" << path << "' " << read.why << std::endl;
  return std::move(read.bytes);
}

// The scene a run starts in when --scene names none: in a window the title
// screen, which leads to the garage (straight into the world while there is
// no garage to lead to); headless the engine's own demo scene, which shows
// the engine at work, says what it did and ends (the game world headless is
// --scene Example, and it plays itself with --demo).
std::string DefaultScene(bool windowed) {
  if (!windowed) return "Demo";
  if (SceneManager::HasScene(kStartScene) && SceneManager::HasScene(SceneSwitch::kGarageScene)) return kStartScene;
  for (const char* name : {"Example", "TestGround"})
    if (SceneManager::HasScene(name)) return name;
  return "Demo";
}

}  // namespace

namespace {

bool IsCareer(const AppOptions& o) { return o.demo && o.demo->rfind("career", 0) == 0; }

// Starts the game anew in this process with the arguments it was given and
// HALF added: the career's restart. Returns only when that fails.
int RestartForHalf(const AppOptions& o, const char* half) {
  std::vector<std::string> args{"freeroam"};
  for (const std::string& a : o.args) args.push_back(a);
  args.insert(args.end(), {"--half", half});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  execv("/proc/self/exe", argv.data());
  std::cerr << "freeroam: could not start the game again for the career's second half: " << std::strerror(errno)
            << std::endl;
  return 1;
}

// One run of the game. *RESTART is set when the career's first half asks
// for the game to be started again.
int RunGameOnce(const AppOptions& o, bool* restart) {
  if (!o.promoServer.empty()) return RunPromoServer(o.promoServer, o.port, std::cout, std::cerr);
  // Read and check the script before anything starts, so a malformed line
  // costs nothing and says where it is.
  std::vector<ScriptCommand> script;
  if (!o.script.empty()) {
    auto text = ReadInputFile(o.script, "script", kMaxScriptBytes);
    if (!text) return 2;
    ScriptParse parsed = ParseScript(*text);
    if (!parsed.error.empty()) {
      std::cerr << "freeroam: " << o.script << " " << parsed.error << std::endl;
      return 2;
    }
    script = std::move(parsed.commands);
  }

  AdNetworksConfig adNetworks;
  if (!o.adNetworks.empty()) {
    auto text = ReadInputFile(o.adNetworks, "ad networks", AdNetworksConfig::kMaxFileBytes);
    if (!text) return 2;
    std::string why;
    auto parsed = AdNetworksConfig::Parse(*text, &why);
    if (!parsed) {
      std::cerr << "freeroam: " << o.adNetworks << ": " << why << std::endl;
      return 2;
    }
    adNetworks = *parsed;
  }

  // A local remote settings file is checked here too; an address is fetched once the game runs.
  if (!o.remoteSettings.empty() && o.remoteSettings.rfind("https://", 0) != 0 &&
      o.remoteSettings.rfind("http://", 0) != 0 &&
      !ReadInputFile(o.remoteSettings, "remote settings", RemoteSettings::kMaxBytes))
    return 2;

  // A window when one was asked for and a display exists; otherwise headless.
  std::unique_ptr<WindowSystem> window;
  if (!o.headless) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.vsync = !o.benchmark;  // the benchmark measures frames as fast as they come
    wo.gl = o.glApi();
    std::string whyNot;
    window = WindowSystem::Open(wo, &whyNot);
    if (!window) {
      if (o.gl) {
        std::cerr << "freeroam: " << whyNot << "; --gl " << GlApiName(*o.gl) << " needs a window with that context"
                  << std::endl;
        return 1;
      }
      if (!o.screenshot.empty() || o.benchmark) {
        std::cerr << "freeroam: " << whyNot << "; " << (o.benchmark ? "the window benchmark" : "a screenshot")
                  << " needs a window" << std::endl;
        return 1;
      }
      std::cerr << "freeroam: " << whyNot << "; running headless" << std::endl;
    }
  }
  const bool windowed = window != nullptr;

  if (o.handlingReport) return RunHandlingReport(std::cout);

  // From here a stop signal ends the run as a quit, at the next frame.
  InstallStopSignals();
  EngineConfig config;
  config.dataDir = o.dataDir;
  config.headless = !windowed;
  config.platform = o.platform;
  config.offline = o.offline;
  config.readOnlyPrefs = o.dumpPrefs || o.listNotifications;  // works beside a running game
  // The benchmark drives on fresh preferences in memory: the player's progress is left alone.
  if (o.benchmark) {
    config.inMemoryPrefs = true;
    config.logToFile = false;
  }
  // A window follows the wall clock unless --frame-time asks for fixed steps;
  // the window benchmark always does, as it measures the wall clock.
  const bool realClock = windowed && (!o.fixedFrameTime || o.benchmark);
  if (realClock)
    config.clock = std::make_unique<RealClock>();
  else
    config.clock = std::make_unique<ManualClock>();
  Engine engine(std::move(config));
  if (!engine.startError().empty()) {  // the engine logged why, with the fix
    if (window) ShowStopMessage(*window, engine.startError());
    return 1;
  }
  RunSettings::LoadFile(engine.dataDir() / RunSettings::kFileName);
  for (const auto& [key, value] : o.settings) RunSettings::Set(key, value);
  if (o.dumpPrefs) {
    std::cout << DumpJson(PrefsToJson(), -1) << std::endl;
    return 0;
  }
  if (o.listNotifications) {
    std::string error;
    if (!PrintNotificationSchedule(engine.dataDir() / Notifications::kFileName, std::cout, &error)) {
      std::cerr << "freeroam: " << error << std::endl;
      return 1;
    }
    return 0;
  }

  engine.AddSystem(std::make_unique<PhysicsSystem>());
  InstallAdNetworks(engine, adNetworks);
  Analytics::StartWriting();
  RemoteSettings::Start(o.remoteSettings);
  InstallPresentation(engine, std::move(window), windowed ? AudioOutput::Device : AudioOutput::Null);
  RegisterAllScenes();
  // The language the player chose, from the first frame of whatever scene comes first.
  SetLanguage::ApplySavedLanguage();
  // The click sound and the music live for the whole run, whatever scene comes first.
  GameAudio::Ensure();
  if (o.quality >= 0)
    GraphicsQuality::UseForThisRun(o.quality);
  else
    GraphicsQuality::ApplyStored();
  if (o.trafficCars >= 0) TrafficSettings::SetCarCountOverride(o.trafficCars);
  if (o.benchmark) {
    BenchmarkOptions bo;
    bo.windowed = windowed;
    bo.scene = o.scene;
    bo.seconds = o.benchmarkSeconds > 0 ? o.benchmarkSeconds : windowed ? 20.0 : 60.0;
    if (o.trafficCars < 0) TrafficSettings::SetCarCountOverride(kBenchmarkTrafficCars);
    return RunBenchmark(engine, bo, std::cout, std::cerr);
  }
  // The career starts at the title screen; the rest of the attract mode plays the gameplay scene.
  const std::string scene = !o.scene.empty() ? o.scene
                            : IsCareer(o)    ? std::string(kStartScene)
                            : o.demo         ? std::string("Example")
                                             : DefaultScene(windowed);
  if (!SceneManager::HasScene(scene)) {
    std::cerr << "freeroam: no scene named '" << scene << "'; known scenes:";
    for (const auto& n : SceneManager::SceneNames()) std::cerr << " " << n;
    std::cerr << std::endl;
    return 2;
  }
  StartPlatformServices(engine);
  // The ad facade and what rides on it live for the whole run, whatever scene comes first.
  CreateRunObjects();
  engine.LoadSceneNow(scene);

  long frames = 0;
  auto frame = [&] {
    if (gStopSignal) throw RunStopped{128 + gStopSignal};
    if (realClock)
      engine.Frame();
    else
      engine.Step(o.frameTime);
    ++frames;
    if (gStopSignal) throw RunStopped{128 + gStopSignal};
    if (Application::quitRequested()) throw RunStopped{0};
  };

  // Drives the frames as the options ask: the attract mode, a script, a
  // screenshot, or the plain loop.
  auto run = [&]() -> int {
    if (o.demo == kAdsDemo) return RunAdsDemo(frame, std::cout);
    if (IsCareer(o)) {
      CareerOptions career;
      career.shortRun = *o.demo == "career-short";
      career.half = o.careerHalf;
      return RunCareer(career, frame, std::cout, restart);
    }
    if (o.demo) return RunDemo(*o.demo, frame, std::cout);
    if (!o.script.empty()) {  // an empty script ends the run at once
      ScriptHost host;
      host.frame = frame;
      host.frameTime = o.frameTime;
      if (windowed) host.screenshot = [](const std::string& file) { return SaveScreenshot(file); };
      return RunScript(script, host);
    }
    if (!o.screenshot.empty()) {
      const long n = o.frames >= 0 ? std::max(1L, o.frames) : 60;
      while (frames < n && !Application::quitRequested()) frame();
      if (!SaveScreenshot(o.screenshot)) {
        std::cerr << "freeroam: could not save the screenshot to " << o.screenshot << std::endl;
        return 1;
      }
      std::cout << "Saved " << o.screenshot << " after " << frames << " frames" << std::endl;
      return 0;
    }
    while (!Application::quitRequested() && (o.frames < 0 || frames < o.frames)) frame();
    return 0;
  };

  int status = 0;
  try {
    status = run();
  } catch (const RunStopped& stop) {
    status = stop.status;
    if (status != 0)
      std::cerr << "freeroam: stopped by " << (status == 128 + SIGINT ? "SIGINT" : "SIGTERM") << "; saving and quitting"
                << std::endl;
  }

  // The end of every run, as a quit: the scenes go, then what is pending is saved.
  // What could not be saved is logged, with what to do.
  if (!engine.Shutdown()) {
    if (WindowSystem* w = WindowSystem::Find()) ShowStopMessage(*w, engine.shutdownError());
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace

int RunGame(const AppOptions& o) {
  bool restart = false;
  const int status = RunGameOnce(o, &restart);
  if (status != 0 || !restart) return status;
  // The first half ended as a quit: the engine is gone and the store saved.
  return RestartForHalf(o, "2");
}

}  // namespace fr
