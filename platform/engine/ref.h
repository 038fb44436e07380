// Object identity and weak references.
//
// Every GameObject and Component is an Object with an ObjectId: a slot index
// into the engine's object registry plus a generation that is unique for the
// whole process. A Ref<T> stores only the id, so it reads as empty once its
// target is destroyed, and it can never resolve to a later object that reuses
// the slot. Main thread only.
#pragma once

#include <cstdint>
#include <type_traits>

namespace fr {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no object
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }

 protected:
  Object();  // registers with the current engine; asserts one exists

 private:
  ObjectId id_;
};

// The live object behind ID, or nullptr when it was destroyed or never existed.
Object* LookupObject(ObjectId id);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}
  Ref(T& target) : id_(target.id()) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

  // The target, or nullptr once it is destroyed. Callers skip their step on nullptr.
  T* Get() const { return static_cast<T*>(LookupObject(id_)); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }

  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

// A Ref<Derived> from any Ref, empty when the target is not a Derived.
template <class Derived, class Base>
Ref<Derived> RefCast(const Ref<Base>& ref) {
  return Ref<Derived>(dynamic_cast<Derived*>(ref.Get()));
}

}  // namespace fr
