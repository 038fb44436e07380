// What the operating system tells a phone app about its life: it is about to
// go to the background (the home button, a call), it is back, memory is short,
// or it is being ended. Engine::HandleAppLifecycle acts on them; the window
// turns SDL's events into them, and scripts push them with `app EVENT`.
// Main thread only.
#pragma once

#include <optional>
#include <string_view>

namespace fr {

enum class AppLifecycleEvent {
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  LowMemory,
  Terminating,
};

// "background", "foreground", "low-memory", "terminating" (the script's
// words; background and foreground stand for the will-enter events).
std::optional<AppLifecycleEvent> AppLifecycleEventFromName(std::string_view name);
const char* AppLifecycleEventName(AppLifecycleEvent event);

}  // namespace fr
