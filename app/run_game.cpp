#include "app/run_game.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/demo.h"
#include "app/handling_report.h"
#include "app/promo_server.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "frontend/scene_switch.h"
#include "frontend/set_language.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/run_settings.h"
#include "platform/window.h"
#include "scenes/frontend/start_scene.h"
#include "scenes/scene_registry.h"

namespace fr {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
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

int RunGame(const AppOptions& o) {
  if (!o.promoServer.empty()) return RunPromoServer(o.promoServer, o.port, std::cout, std::cerr);
  // Read and check the script before anything starts, so a malformed line
  // costs nothing and says where it is.
  std::vector<ScriptCommand> script;
  if (!o.script.empty()) {
    auto text = ReadFile(o.script);
    if (!text) {
      std::cerr << "freeroam: cannot read script '" << o.script << "'" << std::endl;
      return 2;
    }
    ScriptParse parsed = ParseScript(*text);
    if (!parsed.error.empty()) {
      std::cerr << "freeroam: " << o.script << " " << parsed.error << std::endl;
      return 2;
    }
    script = std::move(parsed.commands);
  }

  // A window when one was asked for and a display exists; otherwise headless.
  std::unique_ptr<WindowSystem> window;
  if (!o.headless) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    std::string whyNot;
    window = WindowSystem::Open(wo, &whyNot);
    if (!window) {
      if (!o.screenshot.empty()) {
        std::cerr << "freeroam: " << whyNot << "; a screenshot needs a window" << std::endl;
        return 1;
      }
      std::cerr << "freeroam: " << whyNot << "; running headless" << std::endl;
    }
  }
  const bool windowed = window != nullptr;

  if (o.handlingReport) return RunHandlingReport(std::cout);

  EngineConfig config;
  config.dataDir = o.dataDir;
  config.headless = !windowed;
  config.platform = o.platform;
  config.offline = o.offline;
  if (windowed) config.clock = std::make_unique<RealClock>();
  else config.clock = std::make_unique<ManualClock>();
  Engine engine(std::move(config));
  if (!engine.startError().empty()) {
    std::cerr << "freeroam: " << engine.startError() << std::endl;
    return 1;
  }
  RunSettings::LoadFile(engine.dataDir() / RunSettings::kFileName);
  for (const auto& [key, value] : o.settings) RunSettings::Set(key, value);
  if (o.dumpPrefs) {
    std::cout << PrefsToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return 0;
  }

  engine.AddSystem(std::make_unique<PhysicsSystem>());
  InstallPresentation(engine, std::move(window), windowed ? AudioOutput::Device : AudioOutput::Null);
  RegisterAllScenes();
  // The language the player chose, from the first frame of whatever scene comes first.
  SetLanguage::ApplySavedLanguage();
  // The attract mode plays the gameplay scene.
  const std::string scene = !o.scene.empty() ? o.scene : (o.demo ? std::string("Example") : DefaultScene(windowed));
  if (!SceneManager::HasScene(scene)) {
    std::cerr << "freeroam: no scene named '" << scene << "'; known scenes:";
    for (const auto& n : SceneManager::SceneNames()) std::cerr << " " << n;
    std::cerr << std::endl;
    return 2;
  }
  engine.LoadSceneNow(scene);

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  long frames = 0;
  auto frame = [&] {
    if (windowed) engine.Frame();
    else engine.Step(o.frameTime);
    ++frames;
  };

  if (o.demo) return RunDemo(*o.demo, frame, std::cout);
  if (!script.empty()) {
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
  while (!Application::quitRequested() && !gInterrupted && (o.frames < 0 || frames < o.frames)) frame();
  return 0;
}

}  // namespace fr
