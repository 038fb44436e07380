/*
 * Runs one headless session from the parsed options and returns the process exit code. The script
 * is parsed first; then the handling report, the preference dump or a scene run is taken, in that
 * order. A scene run is driven by the script or by a plain loop, and both step the engine through
 * the same frame lambda. Bad input (script or scene name) gives 2, an engine that fails to start
 * gives 1.
 */
#include "app/headless.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/handling_report.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "scenes/scene_registry.h"

namespace fr {

namespace {

// Written from a signal handler, so it must stay this type; volatile makes the loop in RunGame
// read it afresh.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int RunGame(const AppOptions& o) {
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

  if (!o.headless) {
    std::cerr << "freeroam: no window support in this build yet; running headless" << std::endl;
  }

  if (o.handlingReport) return RunHandlingReport(std::cout);

  EngineConfig config;
  config.dataDir = o.dataDir;
  config.headless = true;
  config.platform = o.platform;
  config.offline = o.offline;
  config.clock = std::make_unique<ManualClock>();
  Engine engine(std::move(config));
  if (!engine.startError().empty()) {
    std::cerr << "freeroam: " << engine.startError() << std::endl;
    return 1;
  }
  if (o.dumpPrefs) {
    // With replace, stored text that is not valid UTF-8 is printed with substitute characters
    // instead of making dump throw.
    std::cout << PrefsToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return 0;
  }

  engine.AddSystem(std::make_unique<PhysicsSystem>());
  // Must come before HasScene and SceneNames below, which look names up among the registered
  // scenes.
  RegisterAllScenes();
  const std::string scene = !o.scene.empty() ? o.scene : "Demo";
  if (!SceneManager::HasScene(scene)) {
    std::cerr << "freeroam: no scene named '" << scene << "'; known scenes:";
    for (const auto& n : SceneManager::SceneNames()) std::cerr << " " << n;
    std::cerr << std::endl;
    return 2;
  }
  engine.LoadSceneNow(scene);

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // With o.frames at 3 the loop below steps at counts 0, 1 and 2.
  long frames = 0;
  auto frame = [&] {
    engine.Step(o.frameTime);
    ++frames;
  };

  if (!script.empty()) {
    ScriptHost host;
    host.frame = frame;
    host.frameTime = o.frameTime;
    return RunScript(script, host);
  }
  while (!Application::quitRequested() && !gInterrupted && (o.frames < 0 || frames < o.frames)) frame();
  return 0;
}

}  // namespace fr
