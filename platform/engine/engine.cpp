/*
 * Runs the engine's life: the constructor sets up clock, log, lock and preferences, Frame advances
 * one frame, and Shutdown tears the scenes down and saves. Each frame goes through posted work,
 * fixed steps, Update, routines and invokes, LateUpdate and rendering, and only then destroys
 * objects and switches scenes. SceneManager queues loads in the shared Impl for the end of a
 * frame, and Time reads the counters Frame keeps there. A scene is first built by its registered
 * builder, then activated in place of the old one.
 */
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "platform/engine/data_folder_lock.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/input.h"
#include "platform/prefs.h"

namespace fr {

namespace {
Engine* gCurrent = nullptr;
// Bounds the work one slow frame can cause; Frame drops most of the backlog when it hits this cap.
constexpr int kMaxFixedStepsPerFrame = 16;

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset, otherwise the path would become relative to
  // the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "free-roam";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "free-roam";
  return std::filesystem::current_path() / "free-roam-data";
}
}  // namespace

Engine* Engine::Current() { return gCurrent; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  assert(!gCurrent && "only one engine may run at a time");
  gCurrent = this;
  impl_ = std::make_unique<Impl>(*this);
  impl_->offline = config_.offline;
  input_ = std::make_unique<InputState>();
  prefs_ = std::make_unique<PrefsStore>();
  Log::SetStderr(config_.logToStderr);

  if (config_.clock) {
    // The clock is moved out of config_, so config_.clock is empty from here on; use clock_
    // instead.
    ownedClock_ = std::move(config_.clock);
  } else {
    ownedClock_ = std::make_unique<ManualClock>();
  }
  clock_ = ownedClock_.get();
  // Null for any other kind of clock. Step then cannot advance time, and wallClock() may follow
  // the system clock.
  manualClock_ = dynamic_cast<ManualClock*>(clock_);
  impl_->lastClock = clock_->Now();
  impl_->wallStart = config_.wallClockStart.value_or(std::chrono::system_clock::now());

  dataDir_ = config_.dataDir.empty() ? DefaultDataDir() : config_.dataDir;
  std::error_code ec;
  // A failure is not reported here. In the locking branch below, a missing folder makes Acquire
  // fail, and that sets startError_.
  std::filesystem::create_directories(dataDir_, ec);
  const std::filesystem::path store = dataDir_ / "prefs.sqlite";
  if (config_.inMemoryPrefs) {
    if (config_.logToFile) Log::SetFile(dataDir_ / "free-roam.log");
    prefs_->OpenInMemory();
  } else if (config_.readOnlyPrefs) {
    // Beside a running copy: no lock, and no log file that both would rotate.
    std::string error;
    if (!prefs_->OpenReadOnly(store, &error)) {
      startError_ = "Cannot read the game's progress in " + dataDir_.string() + ": " + error + ".";
      Log::Error(startError_);
    }
  } else {
    // One copy of the game per folder: the lock comes before the log file
    // and the store, which only its holder writes.
    lock_ = std::make_unique<DataFolderLock>();
    std::string error;
    if (!lock_->Acquire(dataDir_, &error)) {
      lock_.reset();
      startError_ = error;
      Log::Error(startError_);
      // The engine still gets a working store, so later code need not test for one, but nothing is
      // kept on disk. startError_ tells the caller why.
      prefs_->OpenInMemory();
    } else {
      // The log file first, so a store moved aside at start is noted in it too.
      if (config_.logToFile) Log::SetFile(dataDir_ / "free-roam.log");
      if (!prefs_->Open(store, &error)) {
        startError_ = "Cannot keep the game's progress in " + dataDir_.string() + ": " + error +
                      ", or pick another folder with --data-dir.";
        Log::Error(startError_);
        prefs_->OpenInMemory();
      }
    }
  }

  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  persistent_->live_ = true;
  active_ = std::make_unique<Scene>("");
  active_->live_ = true;
}

Engine::~Engine() {
  // The order matters. Scenes go while systems and preferences still exist. The log file and the
  // store are let go before the lock, so another copy cannot take the folder while this one still
  // has them open. gCurrent is cleared last, so destructors run here can still reach the engine.
  Shutdown();
  systems_.clear();
  // The condition mirrors the constructor's branches that set a log file; a read-only run never
  // set one.
  if (config_.logToFile && (config_.inMemoryPrefs || lock_)) Log::SetFile({});
  prefs_.reset();
  lock_.reset();
  impl_.reset();
  gCurrent = nullptr;
}

bool Engine::Shutdown() {
  // A second call, such as the destructor's after an explicit one, repeats the first result
  // without saving again.
  if (shutDown_) return allSaved_;
  shutDown_ = true;
  // Background loads that were built but not yet activated hold scenes of their own, which need
  // the same teardown as the active one.
  for (auto& a : impl_->asyncLoads)
    if (a.scene) impl_->TearDownScene(*a.scene);
  impl_->asyncLoads.clear();
  if (active_) impl_->TearDownScene(*active_);
  if (persistent_) impl_->TearDownScene(*persistent_);
  active_.reset();
  persistent_.reset();
  impl_->invokes.clear();
  impl_->routines.clear();
  // Saved after the teardown, so values written while scenes are torn down are included.
  allSaved_ = prefs_->Save();
  if (!allSaved_) {
    shutdownError_ = "At shutdown " + prefs_->UnsavedReport() +
                     "; these changes are lost. Free some disk space or close the program that holds "
                     "the file before the next run.";
    Log::Error(shutdownError_);
  }
  return allSaved_;
}

Scene* Engine::sceneBeingBuilt() const { return impl_->buildingScene; }

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (persistent_ && persistent_->objectCount() > 0) out.push_back(persistent_.get());
  return out;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  EngineSystem* s = system.get();
  systems_.push_back(std::move(system));
  // Both scenes exist before any system is added, so a new system is told about them here.
  // BuildScene announces later ones.
  if (persistent_) s->SceneCreated(*persistent_);
  if (active_) s->SceneCreated(*active_);
}

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(impl_->postMutex);
  impl_->posted.push_back(std::move(work));
}

void Engine::Impl::DrainPosted() {
  {
    // The lock covers only the swap. Work that calls Post itself would deadlock if it ran under
    // the mutex; this way it lands in posted and runs on the next drain.
    std::lock_guard lock(postMutex);
    if (posted.empty()) return;
    draining.swap(posted);
  }
  for (auto& work : draining) work();
  draining.clear();
}

void Engine::NotifyApplicationPause(bool paused) {
  // The count is fixed up front and entries are reached by index, because a callback may add
  // components and move the vector's storage. Newcomers are not called in this pass, and null
  // entries are destroyed components.
  const size_t n = impl_->components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = impl_->components[i]; c && c->live_) c->OnApplicationPause(paused);
}

void Engine::Step(double dt, int n) {
  for (int i = 0; i < n; ++i) {
    // With any other clock dt has no effect and the frames simply follow that clock.
    if (manualClock_) manualClock_->Advance(dt);
    Frame();
  }
}

void Engine::Frame() {
  assert(!shutDown_ && "no frames after Shutdown");
  if (shutDown_) return;
  Impl& m = *impl_;
  const double now = clock_->Now();
  // A clock that went backwards counts as 0, and a long stall counts as at most kMaximumDeltaTime.
  // The unscaled and real times below use this clamped value too, so they can lag behind the
  // clock.
  double unscaled = std::clamp(now - m.lastClock, 0.0, static_cast<double>(Time::kMaximumDeltaTime));
  m.lastClock = now;
  ++m.frame;
  m.unscaledDeltaTime = static_cast<float>(unscaled);
  // With 0.02 s elapsed and a scale of 0.5, deltaTime is 0.01 and realTime still grows by 0.02. A
  // scale of 0 stops game time and fixed steps, while Update keeps running.
  m.deltaTime = static_cast<float>(unscaled * m.timeScale);
  m.realTime += unscaled;
  m.gameTime += m.deltaTime;

  input_->BeginFrame();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->BeginFrame();
  m.DrainPosted();
  // The passes below skip components whose started_ is not set, so pending starts are handled
  // before them, and again after each fixed step.
  m.RunPendingStarts();

  // Fixed steps of scaled time; none while paused.
  m.accumulator += m.deltaTime;
  int steps = 0;
  // Whole steps are taken and the rest carries over: 2.5 steps' worth of time runs two and leaves
  // half a step for the next frame. The tiny tolerance keeps rounding from delaying a step that is
  // due.
  while (m.accumulator + 1e-9 >= Time::kFixedStep && steps < kMaxFixedStepsPerFrame) {
    m.accumulator -= Time::kFixedStep;
    ++steps;
    m.inFixed = true;
    m.fixedTime += Time::kFixedStep;
    const size_t n = m.components.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = m.components[i];
          c && c->live_ && c->started_ && (c->frameCalls_ & Component::kFixedUpdateCall))
        c->FixedUpdate();
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->FixedStep(Time::kFixedStep);
    m.inFixed = false;
    m.RunPendingStarts();
  }
  // At the cap the backlog is cut to one step at most. Otherwise a slow frame would leave more
  // steps to the next one, which would then be slow as well.
  if (steps == kMaxFixedStepsPerFrame) m.accumulator = std::min(m.accumulator, static_cast<double>(Time::kFixedStep));

  m.RunPendingStarts();
  {
    const size_t n = m.components.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = m.components[i]; c && c->live_ && c->started_ && (c->frameCalls_ & Component::kUpdateCall))
        c->Update();
  }
  // Routines and invokes run between Update and LateUpdate, so LateUpdate sees what they changed.
  m.ResumeDueRoutines();
  m.RunDueInvokes();
  {
    const size_t n = m.components.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = m.components[i]; c && c->live_ && c->started_ && (c->frameCalls_ & Component::kLateUpdateCall))
        c->LateUpdate();
  }
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Render();

  // Destruction and scene switches wait until the component passes and rendering are over, so
  // neither pulls objects out from under those loops.
  m.ProcessDestruction();
  m.AdvanceAsyncLoads();
  if (!m.pendingLoad.empty()) {
    std::string name;
    // Emptied before the build, so a LoadScene call made by the builder or by the new scene's
    // objects is kept for the next frame.
    name.swap(m.pendingLoad);
    if (auto scene = m.BuildScene(name)) m.ActivateScene(std::move(scene));
  }
  // Destroyed components leave null slots, which keeps indexes steady during the passes. The slots
  // are removed only here, when no pass is running.
  if (m.componentsHaveHoles) {
    std::erase(m.components, nullptr);
    m.componentsHaveHoles = false;
  }
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->EndFrame();
}

// ---------------- scenes ----------------

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  // The object is held by pointer, so this reference stays valid when objects_ grows.
  GameObject& go = *objects_.back();
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->transform().parent()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

size_t Scene::objectCount() const { return objects_.size(); }

std::unique_ptr<Scene> Engine::Impl::BuildScene(const std::string& name) {
  auto it = builders.find(name);
  if (it == builders.end()) {
    Log::Error("No scene named '" + name + "' is registered; the current scene stays.");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name);
  // Systems hear of the scene before its builder runs, so they can prepare it before any object is
  // created.
  for (size_t si = 0; si < engine.systems_.size(); ++si) engine.systems_[si]->SceneCreated(*scene);
  // Saved and restored so that a build started inside another build gives sceneBeingBuilt() back
  // its outer scene.
  Scene* previous = buildingScene;
  buildingScene = scene.get();
  it->second(*scene);
  buildingScene = previous;
  return scene;
}

void Engine::Impl::ActivateScene(std::unique_ptr<Scene> scene) {
  // Objects being destroyed this frame go first, then the old scene.
  ProcessDestruction();
  if (engine.active_) TearDownScene(*engine.active_);
  engine.active_ = std::move(scene);
  Scene& s = *engine.active_;
  s.live_ = true;
  // objects() returns a copy of the list, so objects created during activation do not disturb the
  // loop.
  for (GameObject* go : s.objects()) {
    const ObjectId id = go->id();
    for (size_t i = 0; i < go->components_.size(); ++i) {
      UpdateComponentState(*go->components_[i]);
      // Updating a component may run code that removes its own object. The id lookup detects that
      // before components_ is read again.
      if (Lookup(id) != go) break;
    }
  }
  Log::Info("Scene '" + s.name() + "' loaded with " + std::to_string(s.objectCount()) + " objects.");
}

// Each load takes at least two frames. One requested during Update in frame 10 is built at the end
// of that frame, with progress 0.9, and activated at the end of frame 11 at the earliest. It waits
// at 0.9 for as long as allowSceneActivation is false.
void Engine::Impl::AdvanceAsyncLoads() {
  for (size_t i = 0; i < asyncLoads.size();) {
    AsyncLoad& a = asyncLoads[i];
    if (a.stage == 0) {
      a.scene = BuildScene(a.op->sceneName_);
      if (!a.scene) {
        a.op->failed_ = true;
        asyncLoads.erase(asyncLoads.begin() + static_cast<long>(i));
        continue;
      }
      a.op->progress_ = 0.9f;
      a.stage = 1;
      ++i;
      continue;  // activation, if allowed, happens on a later frame
    }
    if (a.op->allowSceneActivation) {
      // The operation and the scene are taken out before the erase, which invalidates a. After it,
      // i already points at the next entry, so it is not advanced.
      auto op = a.op;
      auto scene = std::move(a.scene);
      asyncLoads.erase(asyncLoads.begin() + static_cast<long>(i));
      ActivateScene(std::move(scene));
      op->progress_ = 1.f;
      op->done_ = true;
      continue;
    }
    ++i;
  }
}

bool Engine::LoadSceneNow(std::string_view name) {
  assert(!shutDown_ && "no scenes after Shutdown");
  if (shutDown_) return false;
  // The new scene is built before the old one is touched, so an unknown name leaves the current
  // scene running.
  auto scene = impl_->BuildScene(std::string(name));
  if (!scene) return false;
  impl_->ActivateScene(std::move(scene));
  return true;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  if (Engine* e = Engine::Current()) e->impl().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
  Engine* e = Engine::Current();
  return e && e->impl().builders.find(name) != e->impl().builders.end();
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  if (Engine* e = Engine::Current())
    for (const auto& [name, _] : e->impl().builders) out.push_back(name);
  return out;
}

void SceneManager::LoadScene(std::string_view name) {
  Engine* e = Engine::Current();
  if (!e) return;
  if (!HasScene(name)) {
    Log::Error("No scene named '" + std::string(name) + "' is registered; the current scene stays.");
    return;
  }
  // Only the name is stored; Frame loads it at its end. A later call in the same frame replaces
  // it, so the last one wins.
  e->impl().pendingLoad = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = std::string(name);
  Engine* e = Engine::Current();
  if (!e) return op;
  if (!HasScene(name)) {
    Log::Error("No scene named '" + std::string(name) + "' is registered; the background load does nothing.");
    op->failed_ = true;
    return op;
  }
  op->progress_ = 0.1f;
  e->impl().asyncLoads.push_back({op, nullptr, 0});
  return op;
}

Scene* SceneManager::GetActiveScene() {
  Engine* e = Engine::Current();
  return e ? e->activeScene() : nullptr;
}

// ---------------- time ----------------

namespace {
Engine::Impl* TimeImpl() {
  Engine* e = Engine::Current();
  return e ? &e->impl() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  Engine::Impl* m = TimeImpl();
  if (!m) return 0.f;
  // Inside a fixed step this is the fixed length, so code that multiplies by deltaTime() works in
  // both FixedUpdate and Update.
  return m->inFixed ? kFixedStep : m->deltaTime;
}
float Time::unscaledDeltaTime() {
  Engine::Impl* m = TimeImpl();
  return m ? m->unscaledDeltaTime : 0.f;
}
float Time::time() {
  Engine::Impl* m = TimeImpl();
  if (!m) return 0.f;
  return static_cast<float>(m->inFixed ? m->fixedTime : m->gameTime);
}
float Time::fixedTime() {
  Engine::Impl* m = TimeImpl();
  return m ? static_cast<float>(m->fixedTime) : 0.f;
}
float Time::unscaledTime() {
  Engine::Impl* m = TimeImpl();
  return m ? static_cast<float>(m->realTime) : 0.f;
}
double Time::realtimeSinceStartup() {
  Engine::Impl* m = TimeImpl();
  return m ? m->realTime : 0.0;
}
uint64_t Time::frameCount() {
  Engine::Impl* m = TimeImpl();
  return m ? m->frame : 0;
}
float Time::timeScale() {
  Engine::Impl* m = TimeImpl();
  return m ? m->timeScale : 1.f;
}
void Time::SetTimeScale(float scale) {
  Engine::Impl* m = TimeImpl();
  if (!m) return;
  // The negated comparison also refuses NaN, which would pass a plain "scale < 0" test and spoil
  // every later game time.
  if (!(scale >= 0.f) || scale > 100.f) {
    Log::Warning("Time scale " + std::to_string(scale) + " refused; it must be between 0 and 100.");
    return;
  }
  m->timeScale = scale;
}
bool Time::inFixedTimeStep() {
  Engine::Impl* m = TimeImpl();
  return m && m->inFixed;
}

std::chrono::system_clock::time_point Time::wallClock() {
  Engine* e = Engine::Current();
  if (!e) return std::chrono::system_clock::now();
  // With a manual clock or a given start, the date is the start plus the frames' real time:
  // 12:00:00 and 90 s of frames give 12:01:30. This makes dates repeatable in stepped runs.
  if (!e->manualClock() && !e->config().wallClockStart) return std::chrono::system_clock::now();
  Engine::Impl& m = e->impl();
  return m.wallStart +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(m.realTime));
}

double RealClock::Now() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed. Its absolute value means
  // nothing; Frame uses only differences.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace fr
