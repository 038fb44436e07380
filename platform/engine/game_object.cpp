/*
 * Carries objects and components through creation, activation, lookup and destruction. A scene
 * owns its objects and an object owns its components; the engine's queues hold ids, which simply
 * fail to resolve once the target is gone. SetActive, SetEnabled, Attach and the end of
 * Instantiate all lead to UpdateComponentState, which compares the wanted state with live_ and
 * runs Awake, OnEnable or OnDisable, while Start waits for RunPendingStarts. Destroy only marks
 * and queues; ProcessDestruction runs the last callbacks and frees the memory. Callbacks can
 * change the hierarchy under a running walk, which is why indexes, copies and repeated lookups are
 * used.
 */
#include <algorithm>
#include <cassert>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace fr {

namespace {
// Null when the process has no engine; setters and destructors then change only their own data.
Engine::Impl* CurrentImpl() {
  Engine* e = Engine::Current();
  return e ? &e->impl() : nullptr;
}
}  // namespace

// ---------------- GameObject ----------------

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  transform_.owner_ = this;
  // Objects made inside Instantiate are noted in creation order, so that FinishConstruction can
  // wake them once the outermost prefab is complete.
  if (Engine::Impl* impl = CurrentImpl(); impl && impl->constructionDepth > 0) impl->constructed.push_back(id());
}

GameObject::~GameObject() {
  // Components go first (they may still look at the transform), then the
  // hierarchy links, so no child or parent keeps a pointer to this object.
  components_.clear();
  if (transform_.parent_) {
    auto& sib = transform_.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
  }
  // Surviving children are not freed but become roots. Their world pose was worked out through
  // this parent, so it has to be computed afresh.
  for (Transform* c : transform_.children_) {
    c->parent_ = nullptr;
    c->MarkWorldDirty();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // This is the object's own wish and survives a parent being off: a child with activeSelf_ true
  // under an inactive parent stays inactive, and comes back when the parent does.
  activeSelf_ = active;
  RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
  // First settle the flags of the whole subtree, then run the callbacks, so a
  // callback always sees a consistent hierarchy.
  struct Local {
    static void Flags(GameObject& g) {
      const Transform* p = g.transform_.parent_;
      // A parent's flag is settled before its children read it, so one pass from the top is
      // enough.
      g.activeInHierarchy_ = g.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
      for (Transform* c : g.transform_.children_) Flags(c->gameObject());
    }
  };
  Local::Flags(*this);
  if (Engine::Impl* impl = CurrentImpl()) impl->RefreshSubtree(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner link and the list entry must exist before UpdateComponentState, which may run Awake
  // and OnEnable before Attach returns. Start is only queued.
  ref.owner_ = this;
  components_.push_back(std::move(c));
  if (Engine::Impl* impl = CurrentImpl()) {
    impl->AddComponentToList(ref);
    impl->UpdateComponentState(ref);
  }
  return ref;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_.parent_; t; t = t->parent_) path = t->gameObject().name_ + "/" + path;
  return path;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  Engine* e = Engine::Current();
  assert(e);
  // The scene under construction wins even over the parent's scene, then comes the parent's, then
  // the active one. One of the three must exist.
  Scene* scene = e->impl().buildingScene;
  if (!scene && parent) scene = &parent->gameObject().scene();
  if (!scene) scene = e->activeScene();
  return scene->CreateObject(std::move(name), parent);
}

namespace {

// A plain name matches an object at any depth, while the first part of a path must name a root.
// The first match in scene order is returned, and the scene being built is searched first.
GameObject* FindByPath(std::string_view path, bool includeInactive) {
  Engine* e = Engine::Current();
  if (!e || path.empty()) return nullptr;
  const bool isPath = path.find('/') != std::string_view::npos;
  const std::string_view rootName = isPath ? path.substr(0, path.find('/')) : path;
  // A builder may look up what it has built so far.
  std::vector<Scene*> scenes = e->loadedScenes();
  if (Scene* building = e->sceneBeingBuilt()) scenes.insert(scenes.begin(), building);
  for (Scene* s : scenes) {
    for (GameObject* go : s->objects()) {
      if (go->destroyPending()) continue;
      if (isPath) {
        if (go->transform().parent() || go->name() != rootName) continue;
        // For "A/B/C" the root name is "A", and the search below it gets the text from position 2,
        // "B/C".
        Transform* t = go->transform().Find(path.substr(rootName.size() + 1));
        if (t && (includeInactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
      } else if (go->name() == path && (includeInactive || go->activeInHierarchy())) {
        return go;
      }
    }
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) { return FindByPath(path, false); }
GameObject* GameObject::FindIncludingInactive(std::string_view path) { return FindByPath(path, true); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // Unlike FindByPath, this does not add the scene being built to the search.
  for (Scene* s : e->loadedScenes())
    for (GameObject* go : s->objects())
      if (go->activeInHierarchy() && !go->destroyPending() && go->tag_ == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  for (Scene* s : e->loadedScenes())
    for (GameObject* go : s->objects())
      if (go->activeInHierarchy() && !go->destroyPending() && go->tag_ == tag) out.push_back(go);
  return out;
}

// The visitor returns true to end the whole walk. It must not add or remove components on the
// object being visited, because the loop runs over that list directly.
void detail::ForEachLoadedComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
  Engine* e = Engine::Current();
  if (!e) return;
  for (Scene* s : e->loadedScenes())
    for (GameObject* go : s->objects()) {
      if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
      for (const auto& c : go->components())
        if (!c->destroyPending() && visit(*c)) return;
    }
}

// ---------------- destruction and spawning ----------------

void Destroy(GameObject& object, float delay) {
  Engine* e = Engine::Current();
  if (!e) return;
  if (delay > 0.f) {
    // Called at game time 10 with a delay of 2, this falls due at 12. Until then the object is not
    // marked, so lookups still find it. Keeping the id means that an earlier destruction just
    // makes the later lookup fail.
    e->impl().delayedDestroys.push_back({object.id(), e->impl().gameTime + delay});
    return;
  }
  if (object.destroyPending_) return;
  struct Local {
    static void Mark(GameObject& g) {
      // Marking the whole subtree now hides it from tag and component searches and stops new
      // routines, although the memory lives on until ProcessDestruction. It also makes a later
      // Destroy on a child a no-op, since the queued root covers it.
      g.destroyPending_ = true;
      for (const auto& c : g.components_) c->destroyPending_ = true;
      for (Transform* t : g.transform().children()) Mark(t->gameObject());
    }
  };
  Local::Mark(object);
  e->impl().destroyObjects.push_back(object.id());
}

void Destroy(Component& component) {
  Engine* e = Engine::Current();
  if (!e || component.destroyPending_) return;
  component.destroyPending_ = true;
  e->impl().destroyComponents.push_back(component.id());
}

void DontDestroyOnLoad(GameObject& object) {
  Engine* e = Engine::Current();
  if (!e) return;
  // The whole hierarchy moves, even when the call names a child, so that parent and children never
  // end up owned by different scenes.
  GameObject& root = object.transform().root().gameObject();
  Scene& from = root.scene();
  Scene& to = e->persistentScene();
  // Besides saving work, this keeps the loop below from appending to the very list it is walking.
  if (&from == &to) return;
  std::vector<GameObject*> subtree;
  struct Local {
    static void Collect(GameObject& g, std::vector<GameObject*>& out) {
      out.push_back(&g);
      for (Transform* t : g.transform().children()) Collect(t->gameObject(), out);
    }
  };
  Local::Collect(root, subtree);
  for (auto& owned : from.objects_) {
    if (owned && std::find(subtree.begin(), subtree.end(), owned.get()) != subtree.end()) {
      // Only ownership moves; the object keeps its address and id, so existing pointers to it stay
      // valid. The emptied entries are erased after the loop to keep its iterators valid.
      owned->scene_ = &to;
      to.objects_.push_back(std::move(owned));
    }
  }
  std::erase(from.objects_, nullptr);
}

GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  Engine* e = Engine::Current();
  assert(e);
  Engine::Impl& impl = e->impl();
  // Raised before Create, so that the constructor records the new object and Eligible holds back
  // Awake while the prefab is half built. A prefab that spawns another takes the depth through 1,
  // 2, 1, 0, and FinishConstruction runs once, at 0.
  ++impl.constructionDepth;
  GameObject& go = GameObject::Create(prefab.name, parent);
  go.transform().SetPositionAndRotation(position, rotation);
  if (prefab.build) prefab.build(go);
  --impl.constructionDepth;
  if (impl.constructionDepth == 0) impl.FinishConstruction();
  return go;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  const Vec3 p = parent ? parent->position() : Vec3(0.f);
  const Quat r = parent ? parent->rotation() : Quat(1.f, 0.f, 0.f, 0.f);
  return Instantiate(prefab, p, r, parent);
}

// ---------------- Component ----------------

Component::~Component() {
  // The engine holds raw pointers to this component in its routines, delayed calls and component
  // list, so all three must let go before the memory does. The counters avoid searches that would
  // find nothing.
  if (Engine::Impl* impl = CurrentImpl()) {
    if (routineCount_) impl->StopRoutinesOf(*this);
    if (invokeCount_) impl->CancelInvokesOf(*this);
    impl->RemoveComponentFromList(*this);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object this changes only the flag, and OnEnable follows when the object is
  // switched on. Disabling does not by itself stop routines or delayed calls.
  if (Engine::Impl* impl = CurrentImpl()) impl->UpdateComponentState(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Engine::Impl* impl = CurrentImpl();
  if (!impl || !routine.valid()) return {};
  if (!owner_->activeInHierarchy() || destroyPending_) {
    Log::Warning("Routine not started: '" + owner_->Path() + "' is inactive. Switch the object on before starting it.");
    return {};
  }
  return impl->StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (Engine::Impl* impl = CurrentImpl()) {
    // A handle that belongs to another component is ignored, so a component can stop only its own
    // routines.
    if (handle.index < impl->routines.size() && impl->routines[handle.index] &&
        impl->routines[handle.index]->owner == this)
      impl->StopRoutine(handle);
  }
}

void Component::StopAllCoroutines() {
  if (Engine::Impl* impl = CurrentImpl(); impl && routineCount_) impl->StopRoutinesOf(*this);
}

void Component::AddInvoke(InvokeKey key, std::function<void()> call, float seconds, float repeat) {
  Engine::Impl* impl = CurrentImpl();
  if (!impl || !call) return;
  auto entry = std::make_unique<Engine::Impl::InvokeEntry>();
  entry->owner = this;
  entry->key = key;
  entry->call = std::move(call);
  // A negative delay counts as 0. At game time 10, a delay of 0.5 gives a due time of 10.5.
  entry->due = impl->gameTime + std::max(0.f, seconds);
  entry->repeat = repeat;
  impl->invokes.push_back(std::move(entry));
  ++invokeCount_;
}

void Component::CancelInvokeKey(InvokeKey key) {
  Engine::Impl* impl = CurrentImpl();
  if (!impl || !invokeCount_) return;
  for (auto& e : impl->invokes)
    if (e && e->owner == this && !e->cancelled && e->key == key) {
      // The entry is flagged, not erased, so a delayed call can cancel itself without destroying
      // the function it is running in. invokeCount_ counts only entries not cancelled, which
      // IsInvoking relies on.
      e->cancelled = true;
      --invokeCount_;
    }
}

void Component::CancelInvoke() {
  if (Engine::Impl* impl = CurrentImpl(); impl && invokeCount_) impl->CancelInvokesOf(*this);
}

bool Component::IsInvokingKey(InvokeKey key) const {
  Engine::Impl* impl = CurrentImpl();
  if (!impl || !invokeCount_) return false;
  for (const auto& e : impl->invokes)
    if (e && e->owner == this && !e->cancelled && e->key == key) return true;
  return false;
}

bool Component::IsInvoking() const { return invokeCount_ > 0; }

// ---------------- activation ----------------

void Engine::Impl::AddComponentToList(Component& c) { components.push_back(&c); }

void Engine::Impl::RemoveComponentFromList(Component& c) {
  // Scanning from the back finds recently made components at once; scene
  // teardown removes whole scenes through the same path.
  for (size_t i = components.size(); i-- > 0;)
    if (components[i] == &c) {
      // Leaving a hole keeps the positions of the other entries, so an indexed walk neither skips
      // nor repeats a component when one is destroyed during it.
      components[i] = nullptr;
      componentsHaveHoles = true;
      return;
    }
}

bool Engine::Impl::Eligible(const GameObject& go) const {
  return go.scene().isLoaded() && go.activeInHierarchy() && constructionDepth == 0;
}

void Engine::Impl::UpdateComponentState(Component& c) {
  if (c.destroyed_) return;
  GameObject& go = *c.owner_;
  // Awake does not depend on enabled_: a disabled component on an eligible object still gets it,
  // once.
  if (!c.awoken_ && Eligible(go)) {
    c.awoken_ = true;
    c.Awake();
  }
  // Eligibility is asked again because Awake may have switched the object off.
  const bool want = Eligible(go) && c.enabled_ && c.awoken_ && !c.destroyed_;
  if (want && !c.live_) {
    // Set before the callback, so that a nested call made from OnEnable sees the new state and
    // does not enable the component twice.
    c.live_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart.push_back(c.id());
  } else if (!want && c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // Switching an object off ends its components' routines.
  if (!go.activeInHierarchy() && c.routineCount_) StopRoutinesOf(c);
}

void Engine::Impl::RefreshSubtree(GameObject& go) {
  const ObjectId id = go.id();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    UpdateComponentState(*go.components_[i]);
    // The callback may have freed the object, so its id is checked before the component list is
    // read again. The list is walked by index because a callback may also attach components.
    if (Lookup(id) != &go) return;
  }
  // Children may be re-parented by a callback; walk a copy.
  const std::vector<Transform*> children = go.transform().children();
  std::vector<ObjectId> ids;
  ids.reserve(children.size());
  for (Transform* t : children) ids.push_back(t->gameObject().id());
  for (ObjectId cid : ids)
    if (auto* child = static_cast<GameObject*>(Lookup(cid))) RefreshSubtree(*child);
}

void Engine::Impl::FinishConstruction() {
  std::vector<ObjectId> made;
  // Taking the list away first lets a prefab spawned from Awake collect its own objects and finish
  // by itself, without disturbing this loop.
  made.swap(constructed);
  for (ObjectId id : made)
    if (auto* go = static_cast<GameObject*>(Lookup(id))) {
      const ObjectId keep = go->id();
      for (size_t i = 0; i < go->components_.size(); ++i) {
        UpdateComponentState(*go->components_[i]);
        if (Lookup(keep) != go) break;
      }
    }
}

void Engine::Impl::RunPendingStarts() {
  // Start may create components whose Start must also run before their first Update.
  for (size_t i = 0; i < pendingStart.size(); ++i) {
    auto* c = static_cast<Component*>(Lookup(pendingStart[i]));
    if (!c || c->started_ || !c->live_) continue;
    // Set before the call, so that a Start that switches its component off and on does not queue
    // it again.
    c->started_ = true;
    c->Start();
  }
  // Keep those that were disabled before their Start: they start when enabled again.
  std::erase_if(pendingStart, [this](ObjectId id) {
    auto* c = static_cast<Component*>(Lookup(id));
    // A component kept here is queued a second time when it is enabled again. The first entry runs
    // Start, the second is skipped because started_ is set, and both are then erased.
    return !c || c->started_ || c->live_;
  });
}

// ---------------- destruction ----------------

namespace {
void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (Transform* t : g.transform().children()) CollectSubtree(t->gameObject(), out);
}
}  // namespace

void Engine::Impl::DestroyObjectNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  // Ids are gathered before any callback runs, so each later pass can skip objects that are
  // already gone. The passes are separate so that OnDestroy can still reach the rest of the
  // subtree in memory.
  for (GameObject* g : subtree) ids.push_back(g->id());
  // OnDisable for all, then OnDestroy for all.
  for (ObjectId id : ids)
    if (auto* g = static_cast<GameObject*>(Lookup(id)))
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component& c = *g->components_[i];
        if (c.live_) {
          c.live_ = false;
          c.OnDisable();
        }
      }
  for (ObjectId id : ids)
    if (auto* g = static_cast<GameObject*>(Lookup(id)))
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component& c = *g->components_[i];
        if (c.routineCount_) StopRoutinesOf(c);
        if (c.invokeCount_) CancelInvokesOf(c);
        // A component that never had Awake, such as one on an object that was never active, gets
        // no OnDestroy either.
        if (c.awoken_ && !c.destroyed_) {
          c.destroyed_ = true;
          c.OnDestroy();
        }
        c.destroyed_ = true;
      }
  // Free every object of the subtree; destructors unlink parents and children.
  for (ObjectId id : ids) {
    auto* g = static_cast<GameObject*>(Lookup(id));
    if (!g) continue;
    Scene& s = g->scene();
    for (auto& owned : s.objects_)
      if (owned.get() == g) {
        owned.reset();
        break;
      }
  }
  // The freed entries are null until this sweep. The subtree may belong to a loaded scene or to
  // one built and waiting for activation, so both kinds are swept.
  for (Scene* s : engine.loadedScenes()) std::erase(s->objects_, nullptr);
  for (AsyncLoad& a : asyncLoads)
    if (a.scene) std::erase(a.scene->objects_, nullptr);
}

void Engine::Impl::DestroyComponentNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.routineCount_) StopRoutinesOf(c);
  if (c.invokeCount_) CancelInvokesOf(c);
  if (c.awoken_ && !c.destroyed_) c.OnDestroy();
  c.destroyed_ = true;
  auto& list = c.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // This frees the component, so neither it nor the iterator may be used afterwards.
      list.erase(it);
      break;
    }
}

void Engine::Impl::TearDownScene(Scene& scene) {
  // Not loaded any more from here on: OnDisable and OnDestroy can tell a
  // scene teardown from an object being switched off.
  scene.live_ = false;
  // Plain pointers are enough here, because a Destroy called from these callbacks only queues an
  // id and frees nothing during the walk.
  std::vector<GameObject*> all = scene.objects();
  for (GameObject* g : all)
    for (auto& c : g->components_)
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
  for (GameObject* g : all)
    for (auto& c : g->components_) {
      if (c->routineCount_) StopRoutinesOf(*c);
      if (c->invokeCount_) CancelInvokesOf(*c);
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
    }
  // Systems are told after the callbacks but before the objects are freed, so they can still read
  // what they need to let go of.
  for (size_t si = 0; si < engine.systems_.size(); ++si) engine.systems_[si]->SceneDestroying(scene);
  // Free children before parents is not needed: destructors unlink both ways.
  for (auto it = scene.objects_.rbegin(); it != scene.objects_.rend(); ++it) it->reset();
  scene.objects_.clear();
}

void Engine::Impl::ProcessDestruction() {
  for (size_t i = 0; i < delayedDestroys.size();) {
    // The small tolerance absorbs rounding in the summed clock: with a due time of 12, a game time
    // short of it by 1e-10 still counts as due. An erased entry is replaced by the next one, so
    // the index advances only when nothing is removed.
    if (gameTime + 1e-9 >= delayedDestroys[i].due) {
      if (auto* g = static_cast<GameObject*>(Lookup(delayedDestroys[i].object))) Destroy(*g);
      delayedDestroys.erase(delayedDestroys.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; loop until nothing is left.
  while (!destroyObjects.empty() || !destroyComponents.empty()) {
    std::vector<ObjectId> comps;
    // Swapping gives callbacks an empty queue to add to, which the next round picks up. A
    // component whose object is queued as well goes first, and the object then no longer lists it.
    comps.swap(destroyComponents);
    for (ObjectId id : comps)
      if (auto* c = static_cast<Component*>(Lookup(id))) DestroyComponentNow(*c);
    std::vector<ObjectId> objs;
    objs.swap(destroyObjects);
    for (ObjectId id : objs)
      if (auto* g = static_cast<GameObject*>(Lookup(id))) DestroyObjectNow(*g);
  }
}

}  // namespace fr
