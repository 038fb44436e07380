// The engine: one per process (tests make one per test), owning the scenes,
// the clock, the preferences store, the routine scheduler, the delayed calls
// and the subsystems that plug into the frame.
//
// Frame order (Frame()):
//   1. clocks advance; systems' BeginFrame (input, window events); queued
//      main-thread work runs; pending Start calls;
//   2. zero or more fixed steps of 0.02 s of scaled time, each: FixedUpdate of
//      every live component, then each system's FixedStep (physics, triggers);
//   3. pending Start calls; Update;
//   4. due routines, then due delayed calls;
//   5. LateUpdate; systems' Render;
//   6. end of frame: due delayed destructions, deferred destructions, a
//      requested scene change, systems' EndFrame.
// Main thread only, except Post.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/app_lifecycle.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace fr {

class PrefsStore;
class InputState;
class DataFolderLock;

// A subsystem plugged into the frame (physics, renderer, audio, window).
// Called on the main thread in the order systems were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float dt) { (void)dt; }
  virtual void Render() {}
  virtual void EndFrame() {}
  // A scene was created (before its builder runs) or is about to be freed.
  virtual void SceneCreated(Scene& scene) { (void)scene; }
  virtual void SceneDestroying(Scene& scene) { (void)scene; }
  // The app goes to the background or comes back, memory is short, or the
  // app is ending (Engine::HandleAppLifecycle calls it in system order).
  virtual void AppLifecycle(AppLifecycleEvent event) { (void)event; }
};

struct EngineConfig {
  std::filesystem::path dataDir;  // empty: the default data folder
  std::unique_ptr<Clock> clock;   // null: a manual clock
  bool headless = true;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  bool offline = false;
  bool logToStderr = true;
  bool logToFile = true;
  bool inMemoryPrefs = false;  // tests that need no disk
  // Loads the store without writing to it, and takes no data-folder lock, so
  // it works beside a running copy of the game (--dump-prefs).
  bool readOnlyPrefs = false;
  // Where Time::wallClock starts; the system clock when empty.
  std::optional<std::chrono::system_clock::time_point> wallClockStart;

  // For tests and benchmarks: a manual clock, preferences in memory, and the
  // log kept in memory only (LogCapture still sees it).
  static EngineConfig Quiet() {
    EngineConfig c;
    c.inMemoryPrefs = true;
    c.logToStderr = false;
    c.logToFile = false;
    return c;
  }
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process, or nullptr.
  static Engine* Current();

  // Empty when start-up went well; otherwise what failed and how to fix it,
  // as one sentence, already logged (an unwritable data folder, a store that
  // cannot be opened, another copy of the game on the same folder). The
  // engine still runs, in memory, but the game should stop: nothing it does
  // is kept.
  const std::string& startError() const { return startError_; }
  // After a Shutdown that could not save everything: what was lost and what to do.
  const std::string& shutdownError() const { return shutdownError_; }

  // Ends the run as a quit does: the scenes are torn down (their components
  // disabled and destroyed, so what they save on the way out is written),
  // then the preferences are saved, pending writes retried. True when every
  // change is on disk; otherwise what is not is logged (and
  // prefs().UnsavedReport() says it). Later calls do nothing and return the same answer. The
  // destructor calls it when nobody did.
  bool Shutdown();

  // Runs one frame. With a manual clock, advance it first (or use Step).
  void Frame();
  // Advances the manual clock by DT and runs one frame, N times.
  void Step(double dt = 1.0 / 60.0, int n = 1);
  ManualClock* manualClock() { return manualClock_; }

  // Builds NAME and makes it the active scene at once (start-up, tests).
  bool LoadSceneNow(std::string_view name);

  // Runs WORK on the main thread at the start of the next frame. Any thread.
  void Post(std::function<void()> work);

  // Safe inside a frame too (a service a control's handler brings up):
  // systems are walked by index, so one added during a walk joins it.
  void AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // The system T, added on first use (made with this engine when T takes one).
  template <class T>
  T& GetOrAddSystem() {
    if (T* t = GetSystem<T>()) return *t;
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, Engine&>)
      owned = std::make_unique<T>(*this);
    else
      owned = std::make_unique<T>();
    T& t = *owned;
    AddSystem(std::move(owned));
    return t;
  }

  void NotifyApplicationPause(bool paused);
  // What the system says of the app's life (see app_lifecycle.h): going to
  // the background pauses play, mutes and saves; coming back leaves the game
  // paused. Repeated background or foreground events are ignored.
  void HandleAppLifecycle(AppLifecycleEvent event);
  bool inBackground() const { return inBackground_; }

  PrefsStore& prefs() { return *prefs_; }
  InputState& input() { return *input_; }
  const EngineConfig& config() const { return config_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Scenes: the active one, the objects kept across loads, and any under construction.
  Scene* activeScene() const { return active_.get(); }
  // The scene whose builder is running now, or nullptr outside a build.
  Scene* sceneBeingBuilt() const;
  Scene& persistentScene() { return *persistent_; }
  std::vector<Scene*> loadedScenes() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class Time;
  friend class Application;
  friend class Screen;
  friend class QualitySettings;
  friend void Destroy(GameObject&, float);
  friend void Destroy(Component&);
  friend void DontDestroyOnLoad(GameObject&);
  friend GameObject& Instantiate(const Prefab&, const Vec3&, const Quat&, Transform*);

  void SaveForSuspend();

  EngineConfig config_;
  std::filesystem::path dataDir_;
  bool inBackground_ = false;
  std::string startError_;
  std::string shutdownError_;
  std::unique_ptr<Clock> ownedClock_;
  Clock* clock_ = nullptr;
  ManualClock* manualClock_ = nullptr;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<DataFolderLock> lock_;  // held while the store is written
  bool shutDown_ = false;
  bool allSaved_ = true;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fr
