#include "platform/engine/app_lifecycle.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine_core.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/input.h"
#include "platform/prefs.h"

namespace fr {

std::optional<AppLifecycleEvent> AppLifecycleEventFromName(std::string_view name) {
  if (name == "background") return AppLifecycleEvent::WillEnterBackground;
  if (name == "foreground") return AppLifecycleEvent::WillEnterForeground;
  if (name == "low-memory") return AppLifecycleEvent::LowMemory;
  if (name == "terminating") return AppLifecycleEvent::Terminating;
  return std::nullopt;
}

const char* AppLifecycleEventName(AppLifecycleEvent event) {
  switch (event) {
    case AppLifecycleEvent::WillEnterBackground: return "will enter background";
    case AppLifecycleEvent::DidEnterBackground: return "did enter background";
    case AppLifecycleEvent::WillEnterForeground: return "will enter foreground";
    case AppLifecycleEvent::DidEnterForeground: return "did enter foreground";
    case AppLifecycleEvent::LowMemory: return "low memory";
    case AppLifecycleEvent::Terminating: return "terminating";
  }
  return "?";
}

// The order matters: what is held is let go and play stops (components hear
// the pause, the pause menu comes up) before the sound is muted and the store
// is written, so the saved state is the paused one. Coming back unmutes and
// tells the components; nothing here unpauses, so the player returns to the
// pause menu, never to a running car.
void Engine::HandleAppLifecycle(AppLifecycleEvent event) {
  switch (event) {
    case AppLifecycleEvent::WillEnterBackground:
    case AppLifecycleEvent::DidEnterBackground:
      if (inBackground_) return;
      inBackground_ = true;
      Log::Info(std::string("App: ") + AppLifecycleEventName(event) + "; pausing, muting and saving the progress");
      input_->ReleaseAll();
      NotifyApplicationPause(true);
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AppLifecycle(event);
      SaveForSuspend();
      return;
    case AppLifecycleEvent::WillEnterForeground:
    case AppLifecycleEvent::DidEnterForeground:
      if (!inBackground_) return;
      inBackground_ = false;
      Log::Info(std::string("App: ") + AppLifecycleEventName(event) + "; the game waits in its pause menu");
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AppLifecycle(event);
      NotifyApplicationPause(false);
      return;
    case AppLifecycleEvent::LowMemory:
      Log::Warning("App: the system is short of memory; the progress is saved in case the app is ended");
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AppLifecycle(event);
      SaveForSuspend();
      return;
    case AppLifecycleEvent::Terminating:
      Log::Info("App: the system is ending the app; saving and quitting");
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AppLifecycle(event);
      SaveForSuspend();
      Application::Quit();
      return;
  }
}

void Engine::SaveForSuspend() {
  if (config_.readOnlyPrefs) return;
  if (!prefs_->Save())
    Log::Error("App: the progress could not all be saved before the app was suspended (" + prefs_->UnsavedReport() +
               "); it is tried again at the next change");
}

}  // namespace fr
