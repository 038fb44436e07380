// The two single-instance forms components use to reach one another.
//
//   class Hudscript : public Component, public FoundOnFirstUse<Hudscript> { ... };
//     Hudscript::Instance() returns the cached instance, or, when it is empty or
//     its object was destroyed, the first active Hudscript of the loaded scenes
//     (possibly nullptr), which it caches.
//
//   class LoadingManager : public Component, public SetAtCreation<LoadingManager> {
//     void Awake() override { ClaimInstance(this, InstancePolicy::NewestWins); } };
//     LoadingManager::instance is set by the component itself. With FirstWins a
//     later copy destroys its own object and ClaimInstance returns false.
//
// Main thread only.
#pragma once

#include "platform/engine/game_object.h"

namespace fr {

template <class T>
class FoundOnFirstUse {
 public:
  static T* Instance() {
    if (T* cached = instance_.Get()) return cached;
    instance_ = Ref<T>(FindObjectOfType<T>());
    return instance_.Get();
  }

 private:
  static inline Ref<T> instance_;
};

enum class InstancePolicy { NewestWins, FirstWins, FirstWinsKeepObject };

template <class T>
class SetAtCreation {
 public:
  static inline Ref<T> instance;

 protected:
  // NewestWins always takes the slot. FirstWins keeps a live earlier instance
  // and destroys SELF's object; FirstWinsKeepObject only leaves the slot alone.
  static bool ClaimInstance(T* self, InstancePolicy policy) {
    T* current = instance.Get();
    if (policy == InstancePolicy::NewestWins || !current || current == self) {
      instance = Ref<T>(self);
      return true;
    }
    if (policy == InstancePolicy::FirstWins) Destroy(self->gameObject());
    return false;
  }
};

}  // namespace fr
