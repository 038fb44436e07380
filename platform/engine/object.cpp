#include <cassert>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace fr {

namespace {
// Generations are unique across the whole process, so a reference kept past
// the engine that made it (a static instance slot in tests) never resolves to
// an object of a later engine.
uint32_t NextGeneration() {
  static uint32_t next = 0;
  if (++next == 0) ++next;
  return next;
}
}  // namespace

ObjectId Engine::Impl::Register(Object* o) {
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  const uint32_t gen = NextGeneration();
  slots[index] = {o, gen};
  return {index, gen};
}

void Engine::Impl::Unregister(ObjectId id) {
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& s = slots[id.index];
  if (s.generation != id.generation) return;
  s = {};
  freeSlots.push_back(id.index);
}

Object::Object() {
  Engine* e = Engine::Current();
  assert(e && "scene objects and components need a running engine");
  if (e) id_ = e->impl().Register(this);
}

Object::~Object() {
  if (Engine* e = Engine::Current()) e->impl().Unregister(id_);
}

Object* LookupObject(ObjectId id) {
  if (!id) return nullptr;
  Engine* e = Engine::Current();
  return e ? e->impl().Lookup(id) : nullptr;
}

}  // namespace fr
