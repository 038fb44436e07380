// The frame loop's own costs: Update over many components, many waiting
// routines, and the heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine.h"

namespace {
// Counts each call of the replaced operator new below; atomic because allocations may come from
// several threads.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the global operator new for the whole program, so allocations inside the engine and the
// libraries that use it are counted too.
void* operator new(std::size_t n) {
  ++gAllocations;
  // malloc(0) may return null, which would look like a failure, so a zero request asks for one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace fr {
namespace {

class Spinner : public Component {
 public:
  float angle = 0.f;
  void Update() override { angle += Time::deltaTime(); }
};

void BM_UpdateTenThousandComponents(benchmark::State& state) {
  Engine engine(EngineConfig::Quiet());
  for (int i = 0; i < 10000; ++i) GameObject::Create("S").AddComponent<Spinner>();
  // One untimed step keeps first-frame work out of the measurement.
  engine.Step();
  for (auto _ : state) engine.Step();
  state.SetLabel("one frame, 10,000 components with Update");
}
BENCHMARK(BM_UpdateTenThousandComponents)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
 public:
  long resumes = 0;
  Routine Loop(int i) {
    for (;;) {
      // Odd numbers resume every frame; even ones wait 0.05 s, about three frames of 1/60 s.
      if (i % 2)
        co_await NextFrame{};
      else
        co_await WaitForSeconds{0.05f};
      ++resumes;
    }
  }
  void Start() override { StartCoroutine(Loop(static_cast<int>(id().index))); }
};

void BM_TenThousandLiveRoutines(benchmark::State& state) {
  Engine engine(EngineConfig::Quiet());
  for (int i = 0; i < 10000; ++i) GameObject::Create("W").AddComponent<Waiter>();
  // Ten frames, about 0.17 s, take the routines through their first waits before allocations are
  // counted.
  engine.Step(1.0 / 60.0, 10);
  long frames = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    engine.Step();
    ++frames;
  }
  const long allocs = gAllocations.load() - before;
  state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.SetLabel("10,000 routines waiting and resuming");
}
BENCHMARK(BM_TenThousandLiveRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
