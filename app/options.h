// The command line of freeroam. Parsing never exits by itself: it returns the
// options or the exit code and one-line reason for main to print.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/window.h"

namespace fr {

struct AppOptions {
  bool headless = false;
  double frameTime = 1.0 / 60.0;
  // --frame-time was given: a window's game clock, too, advances frameTime a
  // frame instead of following the wall clock (pictures that repeat exactly).
  bool fixedFrameTime = false;
  std::string dataDir;
  std::string scene;
  std::string script;
  bool dumpPrefs = false;
  bool listNotifications = false;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  bool offline = false;
  std::string adNetworks;      // the simulated ad networks' behaviour file; empty: the defaults
  std::string remoteSettings;  // a file or an http(s) address; empty: the kept copy only
  long frames = -1;            // headless: stop after this many frames; -1 = until quit
  bool handlingReport = false;
  // Window
  // The OpenGL context asked for (--gl); empty: the platform's own, OpenGL ES
  // on the phone platforms, desktop OpenGL elsewhere (see glApi()).
  std::optional<GlApi> gl;
  GlApi glApi() const;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::string screenshot;
  // Attract mode: empty = off; "all", a mission name, "career" or "career-short".
  std::optional<std::string> demo;
  // The career's half to play: 0 both (the game restarts between them), 1 or 2.
  int careerHalf = 0;
  // The arguments the game was started with (a career restarts with them).
  std::vector<std::string> args;
  // Run settings from the command line (name, value); they win over settings.json.
  std::vector<std::pair<std::string, std::string>> settings;
  // Serve the promotion files of this folder on 127.0.0.1 instead of playing.
  std::string promoServer;
  int port = 8765;
  // Play and the benchmark: traffic cars kept (-1: the scene's own number)
  // and the quality level for this run (-1: the stored "Graphics").
  int trafficCars = -1;
  int quality = -1;
  // The benchmark: empty = off; "headless" or "window". It runs SECONDS of game time.
  std::optional<std::string> benchmark;
  double benchmarkSeconds = 0.0;  // 0: the benchmark's default
};

struct ParseResult {
  std::optional<AppOptions> options;  // empty: exit with exitCode after printing message
  int exitCode = 0;
  std::string message;  // for stdout when exitCode is 0 (help, version), else stderr
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace fr
