// The windowed half of running the game, for RunGame to call: open the
// window the command line asks for (or say in one line why not, so the
// caller falls back to headless), add the presentation systems, and run the
// real-clock loop with --screenshot/--frames. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/engine.h"
#include "platform/window.h"

namespace fr {

WindowOptions WindowOptionsFrom(const AppOptions& options);

// The window for OPTIONS, or nullptr when OPTIONS are headless or no window
// can be opened; in that last case one line on standard error says why and
// that the game runs headless. Call before creating the engine.
std::unique_ptr<WindowSystem> OpenWindowFor(const AppOptions& options);

// Frames on the real clock until the game quits (window closed, Quit) or
// STOP returns true. With --screenshot: after --frames frames (default 60)
// the picture is written and the loop ends. Returns the exit status: 1 when
// the screenshot could not be written, else 0.
int RunWindowLoop(Engine& engine, const AppOptions& options, const std::function<bool()>& stop = {});

// The script runner's `screenshot FILE`: false (with a log line) headless.
bool ScriptScreenshot(const std::string& file);

}  // namespace fr
