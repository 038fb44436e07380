/*
 * Maps the command-line options to a window and runs the frame loop, which ends on quit, a stop
 * request, a frame count or a screenshot attempt.
 */
#include "app/window_run.h"

#include <iostream>

#include "platform/render.h"

namespace fr {

WindowOptions WindowOptionsFrom(const AppOptions& o) {
  WindowOptions w;
  w.width = o.width;
  w.height = o.height;
  w.fullscreen = o.fullscreen;
  return w;
}

std::unique_ptr<WindowSystem> OpenWindowFor(const AppOptions& o) {
  if (o.headless) return nullptr;
  std::string why;
  auto window = WindowSystem::Open(WindowOptionsFrom(o), &why);
  if (!window) std::cerr << "freeroam: " << why << "; running headless" << std::endl;
  return window;
}

int RunWindowLoop(Engine& engine, const AppOptions& o, const std::function<bool()>& stop) {
  const long shotAfter = o.frames > 0 ? o.frames : 60;
  long frames = 0;
  while (!Application::quitRequested() && !(stop && stop())) {
    engine.Frame();
    ++frames;
    if (!o.screenshot.empty() && frames >= shotAfter) return SaveScreenshot(o.screenshot) ? 0 : 1;
    // A negative count means no limit, while 0 still runs one frame because the test follows the
    // frame.
    if (o.screenshot.empty() && o.frames >= 0 && frames >= o.frames) break;
  }
  return 0;
}

bool ScriptScreenshot(const std::string& file) { return SaveScreenshot(file); }

}  // namespace fr
