// Small listeners for wiring controls: they hold weak references, so a
// control outliving what it calls does nothing instead of touching a dead
// object. Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine.h"

namespace fr::kit {

// Calls OP on TARGET when it still exists: Call(hud, &Hudscript::OnDisableCam).
template <class T>
std::function<void()> Call(Ref<T> target, void (T::*op)()) {
  return [target, op] {
    if (T* t = target.Get()) (t->*op)();
  };
}
template <class T, class A, class V>
std::function<void()> Call(Ref<T> target, void (T::*op)(A), V arg) {
  return [target, op, arg] {
    if (T* t = target.Get()) (t->*op)(arg);
  };
}
// A listener for an event that carries a value (a drag's movement, a slider's
// value): calls OP on TARGET with it when TARGET still exists.
template <class T, class A>
std::function<void(A)> CallWith(Ref<T> target, void (T::*op)(A)) {
  return [target, op](A value) {
    if (T* t = target.Get()) (t->*op)(value);
  };
}
// Calls FN with TARGET when it still exists.
template <class T, class F>
std::function<void()> With(Ref<T> target, F fn) {
  return [target, fn = std::move(fn)] {
    if (T* t = target.Get()) fn(*t);
  };
}
// Switches OBJECT on or off when it still exists.
inline std::function<void()> SetActive(Ref<GameObject> object, bool on) {
  return [object, on] {
    if (GameObject* o = object.Get()) o->SetActive(on);
  };
}
// Runs A then B.
inline std::function<void()> Then(std::function<void()> a, std::function<void()> b) {
  return [a = std::move(a), b = std::move(b)] {
    if (a) a();
    if (b) b();
  };
}

}  // namespace fr::kit
