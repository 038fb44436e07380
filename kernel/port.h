// The seam between the layers: a lower layer declares a small interface I
// here in the kernel and calls it through Port<I>; the feature that
// implements it registers its component when it takes its single instance
// (usually in Awake), so no layer includes one beside or above it.
//
//   class AdsLoader : public Component, public AdHooks { ... };
//   void AdsLoader::Awake() { if (ClaimInstance(...)) Port<AdHooks>::Register(*this); }
//   if (AdHooks* ads = Port<AdHooks>::Get()) ads->ShowBanner();
//
// Get() reads as empty once the registered component is destroyed (it keeps
// the component's id, as a Ref does), and a caller skips its step then, as
// it would with an empty Ref. Ports are called in place, in the order each
// operation needs; they are not a broadcast. Main thread only.
#pragma once

#include <type_traits>

#include "platform/engine.h"

namespace fr {

template <class I>
class Port {
 public:
  Port() = delete;

  // The registered implementation, or nullptr when none is registered or its component is gone.
  static I* Get() { return LookupObject(owner_) ? impl_ : nullptr; }

  // IMPL takes the port (the newest registration wins).
  template <class C>
  requires(std::is_base_of_v<Component, C>&& std::is_base_of_v<I, C>) static void Register(C& impl) {
    owner_ = impl.id();
    impl_ = &impl;
  }
  // Gives the port up when IMPL holds it; anything else leaves it.
  template <class C>
  requires(std::is_base_of_v<Component, C>&& std::is_base_of_v<I, C>) static void Unregister(C& impl) {
    if (owner_ == impl.id()) {
      owner_ = {};
      impl_ = nullptr;
    }
  }

 private:
  static inline ObjectId owner_{};
  static inline I* impl_ = nullptr;
};

// The first active component of the loaded scenes that implements I, cached
// until it is destroyed: the kernel's form of FoundOnFirstUse, for an
// interface whose implementation lives in a feature. Main thread only.
template <class I>
class FoundPort {
 public:
  FoundPort() = delete;

  static I* Get() {
    if (Component* cached = cached_.Get())
      if (I* impl = dynamic_cast<I*>(cached)) return impl;
    I* found = FindObjectOfType<I>();
    cached_ = Ref<Component>(dynamic_cast<Component*>(found));
    return found;
  }

 private:
  static inline Ref<Component> cached_;
};

// A weak reference to a component by a kernel interface it implements: reads
// as the interface, and as nullptr once the component is gone.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  // IMPL must be a component (or nullptr).
  explicit InterfaceRef(I* impl) : ref_(dynamic_cast<Component*>(impl)) {}

  I* Get() const { return dynamic_cast<I*>(ref_.Get()); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { ref_.Reset(); }

 private:
  Ref<Component> ref_;
};

// A scene-supplied field that holds a component by a kernel interface it
// implements: it fills and reports like any SceneRef, and reads as the
// interface (nullptr when the object is gone or does not implement it).
template <class I>
class ScenePort : public SceneRef<Component> {
 public:
  using SceneRef<Component>::SceneRef;
  using SceneRef<Component>::operator=;

  I* Get() const { return dynamic_cast<I*>(SceneRef<Component>::Get()); }
  explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace fr
