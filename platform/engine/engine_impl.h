// Private state of the engine: the object registry, the ordered component
// list, the routine scheduler, delayed calls, deferred destruction, time and
// scene loading. Only platform/engine/*.cpp include this.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/engine_core.h"

namespace fr {

struct Engine::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  Engine& engine;

  // ---- registry ----
  struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  ObjectId Register(Object* o);
  void Unregister(ObjectId id);
  Object* Lookup(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
  }

  // ---- components, in creation order; destroyed entries are null until compacted ----
  std::vector<Component*> components;
  bool componentsHaveHoles = false;
  std::vector<ObjectId> pendingStart;
  void AddComponentToList(Component& c);
  void RemoveComponentFromList(Component& c);
  void RunPendingStarts();

  // ---- activation ----
  int constructionDepth = 0;
  std::vector<ObjectId> constructed;  // objects made while constructionDepth > 0
  bool Eligible(const GameObject& go) const;
  void UpdateComponentState(Component& c);
  void RefreshSubtree(GameObject& go);
  void FinishConstruction();

  // ---- routines ----
  struct RoutineEntry {
    Component* owner = nullptr;
    uint32_t generation = 0;
    Routine root;
    detail::RoutineChain chain;
    bool running = false;
    bool killed = false;
  };
  std::vector<std::unique_ptr<RoutineEntry>> routines =
      std::vector<std::unique_ptr<RoutineEntry>>(1);  // index 0 unused
  std::vector<uint32_t> freeRoutineSlots;
  RoutineHandle StartRoutine(Component& owner, Routine r);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(Component& owner);
  bool RoutineAlive(RoutineHandle h) const;
  bool Due(const detail::RoutineWait& w) const;
  void ResumeDueRoutines();
  void FreeRoutine(uint32_t index);

  // ---- delayed calls ----
  struct InvokeEntry {
    Component* owner = nullptr;
    Component::InvokeKey key;
    std::function<void()> call;
    double due = 0.0;
    float repeat = -1.f;
    bool cancelled = false;
  };
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  void RunDueInvokes();
  void CancelInvokesOf(Component& owner);

  // ---- destruction ----
  std::vector<ObjectId> destroyObjects;
  std::vector<ObjectId> destroyComponents;
  struct DelayedDestroy {
    ObjectId object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys;
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void TearDownScene(Scene& scene);
  void ProcessDestruction();

  // ---- time ----
  double gameTime = 0.0;
  double fixedTime = 0.0;
  double realTime = 0.0;
  double lastClock = 0.0;
  double accumulator = 0.0;
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float timeScale = 1.f;
  uint64_t frame = 0;
  bool inFixed = false;
  std::chrono::system_clock::time_point wallStart;  // Time::wallClock at real time 0

  // ---- scenes ----
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::string pendingLoad;
  struct AsyncLoad {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
    int stage = 0;  // 0 queued, 1 built and holding
  };
  std::vector<AsyncLoad> asyncLoads;
  Scene* buildingScene = nullptr;
  std::unique_ptr<Scene> BuildScene(const std::string& name);
  void ActivateScene(std::unique_ptr<Scene> scene);
  void AdvanceAsyncLoads();

  // ---- main-thread queue ----
  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
  std::vector<std::function<void()>> draining;
  void DrainPosted();

  // ---- device facts ----
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  bool offline = false;  // starts as EngineConfig::offline; scripts may switch it
  int sleepTimeout = Screen::kSystemSetting;
  int qualityLevel = 2;
  int runQualityLevel = -1;
};

}  // namespace fr
