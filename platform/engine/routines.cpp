/*
 * Drives coroutine routines and delayed calls against the engine's clocks. Each routine sits in a
 * slot, and its handle pairs the slot index with a generation. StartRoutine runs a routine to its
 * first wait and ResumeDueRoutines resumes chain.leaf once the wait is over; both pass finished or
 * killed routines to FreeRoutine, which recycles the slot. The loops over routines begin at 1, so
 * slot 0 must stay unused.
 */
#include <exception>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace fr {

namespace detail {

double RoutineGameTime() {
  Engine* e = Engine::Current();
  return e ? e->impl().gameTime : 0.0;
}
double RoutineRealTime() {
  Engine* e = Engine::Current();
  return e ? e->impl().realTime : 0.0;
}
uint64_t RoutineFrame() {
  Engine* e = Engine::Current();
  return e ? e->impl().frame : 0;
}
// Rethrows the exception being handled to learn its type, so it must be called while one is in
// flight; a bare throw with none ends the program.
void ReportRoutineFailure() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("A routine stopped on an exception: ") + ex.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown exception.");
  }
}

}  // namespace detail

namespace {
// Game and real times are sums of frame times; this keeps a 1 s wait from
// missing its frame by a rounding error.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineHandle Engine::Impl::StartRoutine(Component& owner, Routine r) {
  uint32_t index;
  if (!freeRoutineSlots.empty()) {
    index = freeRoutineSlots.back();
    freeRoutineSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(routines.size());
    routines.emplace_back();
  }
  static uint32_t nextGeneration = 0;
  // Skips 0 when the counter wraps, so no routine carries generation 0.
  if (++nextGeneration == 0) ++nextGeneration;
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  entry->generation = nextGeneration;
  entry->root = std::move(r);
  entry->chain.leaf = entry->root.handle();
  // Stamped with the current frame: a routine started in frame 10 is not due before frame 11.
  entry->chain.wait = {detail::WaitKind::Frame, 0.0, frame, {}};
  entry->root.handle().promise().chain = &entry->chain;
  RoutineEntry* e = entry.get();
  routines[index] = std::move(entry);
  ++owner.routineCount_;
  // Copied before the routine runs, because the entry may already be freed by the return; the
  // caller then holds a handle that is no longer alive.
  const RoutineHandle handle{index, e->generation};

  // A started routine runs at once until its first wait.
  e->running = true;
  e->chain.leaf.resume();
  e->running = false;
  if (e->killed || e->root.done()) FreeRoutine(index);
  return handle;
}

void Engine::Impl::FreeRoutine(uint32_t index) {
  // Emptied before the frames are destroyed, so destructors that reach back into the engine find
  // the slot free and a second call does nothing.
  std::unique_ptr<RoutineEntry> entry = std::move(routines[index]);
  if (!entry) return;
  if (entry->owner && entry->owner->routineCount_) --entry->owner->routineCount_;
  freeRoutineSlots.push_back(index);
  entry.reset();  // destroys the coroutine frames, innermost last
}

bool Engine::Impl::RoutineAlive(RoutineHandle h) const {
  if (!h || h.index >= routines.size()) return false;
  const RoutineEntry* e = routines[h.index].get();
  // A reused slot has a new generation, so old handles fail here. A killed routine counts as dead
  // even while its code still runs.
  return e && e->generation == h.generation && !e->killed;
}

void Engine::Impl::StopRoutine(RoutineHandle h) {
  if (!RoutineAlive(h)) return;
  RoutineEntry* e = routines[h.index].get();
  // Destroying a coroutine while it executes is undefined behaviour, so a routine that stops
  // itself is only marked; whoever resumed it frees it.
  if (e->running) {
    e->killed = true;  // freed when it next suspends
    return;
  }
  FreeRoutine(h.index);
}

void Engine::Impl::StopRoutinesOf(Component& owner) {
  for (uint32_t i = 1; i < routines.size() && owner.routineCount_ > 0; ++i) {
    RoutineEntry* e = routines[i].get();
    if (!e || e->owner != &owner || e->killed) continue;
    if (e->running) {
      e->killed = true;
      continue;
    }
    FreeRoutine(i);
  }
}

bool Engine::Impl::Due(const detail::RoutineWait& w) const {
  if (frame <= w.frame) return false;
  switch (w.kind) {
    case detail::WaitKind::Frame: return true;
    case detail::WaitKind::GameTime: return gameTime + kTimeEpsilon >= w.until;
    case detail::WaitKind::RealTime: return realTime + kTimeEpsilon >= w.until;
    // Checked at each visit: if the awaited routine ends in a lower slot, the waiter goes on in
    // this same pass, otherwise in the next.
    case detail::WaitKind::Routine: return !RoutineAlive(w.other);
  }
  return true;
}

void Engine::Impl::ResumeDueRoutines() {
  // Routines started during this pass wait at least until the next frame.
  const size_t n = routines.size();
  for (size_t i = 1; i < n; ++i) {
    RoutineEntry* e = routines[i].get();
    if (!e || e->killed || e->running || !Due(e->chain.wait)) continue;
    e->running = true;
    e->chain.leaf.resume();
    e->running = false;
    if (e->killed || e->root.done()) FreeRoutine(static_cast<uint32_t>(i));
  }
}

// ---------------- delayed calls ----------------

void Engine::Impl::RunDueInvokes() {
  const size_t n = invokes.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry* e = invokes[i].get();
    if (e->cancelled || gameTime + kTimeEpsilon < e->due) continue;
    // One call per pass, and the schedule does not drift: with due 1.0, repeat 0.5 and game time
    // 2.2, it calls once and due becomes 1.5.
    if (e->repeat > 0.f) {
      e->due += e->repeat;
    } else {
      // Settled before the call, so a CancelInvokesOf from inside it skips this entry and does not
      // lower the count twice.
      e->cancelled = true;
      --e->owner->invokeCount_;
    }
    e->call();  // may add or cancel entries; the entry itself stays put until compaction
  }
  std::erase_if(invokes, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

void Engine::Impl::CancelInvokesOf(Component& owner) {
  for (auto& e : invokes)
    if (e->owner == &owner && !e->cancelled) {
      e->cancelled = true;
      --owner.invokeCount_;
    }
}

}  // namespace fr
