/*
 * Runs the engine demo as a chain of timed steps. Start arms one delayed call, one repeating call
 * and the Show routine; the repeating call only counts, and Show reports that count, cancels the
 * call, prints the totals and quits.
 */
#include "platform/engine/engine_showcase.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace fr {

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Flushed per line, so progress shows at once even when output goes to a pipe.
  std::fflush(stdout);
  Log::Info(line);
}

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

void EngineShowcase::Start() {
  const int runs = PlayerPrefs::GetInt(kDemoRunsKey) + 1;
  PlayerPrefs::SetInt(kDemoRunsKey, runs);
  Say("demo: start (run " + std::to_string(runs) + ", stored as preference demoRuns)");
  Invoke(&EngineShowcase::Delayed, 0.5f);
  InvokeRepeating(&EngineShowcase::Tick, 0.25f, 0.25f);
  startedAt_ = std::chrono::steady_clock::now();
  startFrame_ = Time::frameCount();
  StartCoroutine(Show());
}

void EngineShowcase::Delayed() { Say("demo: delayed call after 0.5 s of game time, at t=" + Fixed(Time::time())); }

Routine EngineShowcase::Show() {
  co_await WaitForSeconds{1.f};
  Say("demo: routine waited 1 s of game time, t=" + Fixed(Time::time()));
  // Game time now stands still, so a WaitForSeconds here would never end; only the real-time wait
  // brings the routine back to restore the scale.
  Time::SetTimeScale(0.f);
  Say("demo: time scale 0; a real-time wait goes on");
  co_await WaitForSecondsRealtime{0.5f};
  Say("demo: real-time wait of 0.5 s done while game time stood at t=" + Fixed(Time::time()));
  Time::SetTimeScale(1.f);
  co_await WaitForSeconds{0.5f};
  CancelInvoke(&EngineShowcase::Tick);
  Say("demo: repeating call ran " + std::to_string(ticks_) + " times, then cancelled");
  Say("demo: done after " + std::to_string(Time::frameCount()) + " frames; game time " + Fixed(Time::time()) +
      " s, real time " + Fixed(Time::realtimeSinceStartup()) + " s");
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
  const double frames = static_cast<double>(Time::frameCount() - startFrame_);
  // The floor of 1e-9 keeps the division defined if no wall time was measured.
  Say("demo: " + Fixed(frames / std::max(wall, 1e-9)) + " frames per second of wall time");
  Application::Quit();
}

}  // namespace fr
