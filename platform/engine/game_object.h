// Scene objects, their transforms and their components.
//
// A GameObject belongs to one scene and owns its components. Lifecycle, in the
// order the engine calls it for each component:
//   Awake      once, when the object is first active in the hierarchy (after a
//              scene build or a template spawn has finished filling fields);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the component's first FixedUpdate or Update;
//   FixedUpdate, trigger callbacks   every 0.02 s physics step;
//   Update, routines, LateUpdate     every frame;
//   OnDisable  when the component or its object is switched off, or before OnDestroy;
//   OnDestroy  once, when the object or component is destroyed (end of frame).
// Switching an object off also ends the routines of its components.
// Everything here is main-thread only.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/math.h"

namespace fr {

class Collider;
class Component;
class GameObject;
class Scene;

class Transform {
 public:
  GameObject& gameObject() const { return *owner_; }

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& world, const Quat& rot);

  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Turns by Euler angles in degrees about the object's own axes.
  void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }
  void LookAt(const Vec3& worldTarget);

  // Cached until this transform or one above it moves (see worldDirty_).
  const Mat4& localToWorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when WORLD_POSITION_STAYS. A parent in another scene,
  // or one below this transform, is refused with a log line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& GetChild(size_t i) const { return *children_.at(i); }
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name ("Wheel") or by path of names ("Body/Wheel"), active or not.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  // Bumped whenever game code sets a pose; the physics compares it to know
  // when to teleport a body. SetPoseFromSimulation does not bump it.
  uint64_t poseVersion() const { return poseVersion_; }
  void SetPoseFromSimulation(const Vec3& world, const Quat& rot);

 private:
  friend class GameObject;
  void Touch();
  // The world pose of this transform and everything below it has changed.
  void MarkWorldDirty();

  GameObject* owner_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  uint64_t poseVersion_ = 1;
  // The world matrix and rotation, computed on first use after a change.
  // Invariant: a transform whose cache is stale has only stale caches below
  // it (a child refreshes through its parent, and every change marks the
  // whole subtree), so marking can stop at a subtree already stale.
  enum : uint8_t { kMatrixStale = 1, kRotationStale = 2, kAllStale = 3 };
  mutable uint8_t stale_ = kAllStale;
  mutable Mat4 world_{1.f};
  mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
};

// A template an object is spawned from: a name and a function that adds the
// components and children and fills their fields. Awake runs after BUILD returns.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
};

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from Destroy until the end-of-frame destruction.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Names from the root down, joined with '/'.
  std::string Path() const;

  // A new object in the scene being built, else in the active scene.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // First active object whose name, or path of names from a root, is PATH.
  static GameObject* Find(std::string_view path);
  // As Find, also inactive objects.
  static GameObject* FindIncludingInactive(std::string_view path);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend void Destroy(GameObject&, float);
  friend void DontDestroyOnLoad(GameObject&);
  Component& Attach(std::unique_ptr<Component> c);
  void RefreshHierarchyActive();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
};

// Destroys OBJECT and its children at the end of the frame, or DELAY seconds
// of game time later. Destroying twice is harmless.
void Destroy(GameObject& object, float delay = 0.f);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);
// Spawns PREFAB into the active scene (or the scene being built).
GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

namespace detail {
// Every component of every loaded scene, in creation order, visited until VISIT returns true.
void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Component&)>& visit);
}  // namespace detail

// The first component of class T on an active object in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::ForEachLoadedComponent(includeInactive, [&](Component& c) {
    found = dynamic_cast<T*>(&c);
    return found != nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::ForEachLoadedComponent(includeInactive, [&](Component& c) {
    if (T* t = dynamic_cast<T*>(&c)) out.push_back(t);
    return false;
  });
  return out;
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }
  const std::string& tag() const { return owner_->tag(); }
  bool CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Lifecycle; see the top of this file for the order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the three per-frame calls do nothing and tell the
  // engine so, which then calls them no more for this component (most
  // components, renderers and colliders among them, have none).
  virtual void FixedUpdate() { frameCalls_ &= static_cast<uint8_t>(~kFixedUpdateCall); }
  virtual void Update() { frameCalls_ &= static_cast<uint8_t>(~kUpdateCall); }
  virtual void LateUpdate() { frameCalls_ &= static_cast<uint8_t>(~kLateUpdateCall); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Trigger volumes: OTHER is the collider on the other object.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  // The app went to the background (window lost focus) or came back.
  virtual void OnApplicationPause(bool paused) { (void)paused; }

  // Routines. Starting one on an inactive object logs a warning and returns none.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls in game time, keyed by the member function.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    AddInvoke(KeyOf(method), MakeCall(method), seconds, -1.f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
    AddInvoke(KeyOf(method), MakeCall(method), seconds, repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelInvokeKey(KeyOf(method));
  }
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsInvokingKey(KeyOf(method));
  }
  bool IsInvoking() const;

  struct InvokeKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const InvokeKey&) const = default;
  };

 private:
  friend class Engine;
  friend class GameObject;
  friend void Destroy(GameObject&, float);
  friend void Destroy(Component&);

  template <class M>
  static InvokeKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(InvokeKey::bytes));
    InvokeKey k;
    std::memcpy(k.bytes.data(), &method, sizeof(M));
    return k;
  }
  template <class T>
  std::function<void()> MakeCall(void (T::*method)()) {
    T* self = dynamic_cast<T*>(this);
    if (!self) return {};
    return [self, method] { (self->*method)(); };
  }
  void AddInvoke(InvokeKey key, std::function<void()> call, float seconds, float repeat);
  void CancelInvokeKey(InvokeKey key);
  bool IsInvokingKey(InvokeKey key) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  uint32_t routineCount_ = 0;
  uint32_t invokeCount_ = 0;
  enum : uint8_t { kFixedUpdateCall = 1, kUpdateCall = 2, kLateUpdateCall = 4 };
  uint8_t frameCalls_ = kFixedUpdateCall | kUpdateCall | kLateUpdateCall;  // those that may do something
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyPending_)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyPending_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace fr
