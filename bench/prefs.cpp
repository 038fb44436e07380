// The preferences store on a real file: reads answered from memory (the
// wallet is read every frame by several screens) and durable writes (each one
// committed before it returns).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// A store with the keys a running game holds (about a hundred).
bool OpenFilled(PrefsStore& store, const TempDir& dir, benchmark::State& state) {
  std::string error;
  if (dir.path().empty() || !store.Open(dir.path() / "prefs.sqlite", &error)) {
    state.SkipWithError(("cannot open the store: " + error).c_str());
    return false;
  }
  for (int i = 0; i < 100; ++i) store.SetInt("Car" + std::to_string(i), i % 2);
  store.SetInt("totalCash", 25000);
  store.SetFloat("SteerSens", 0.6f);
  store.SetString("SelectedLanguage", "English");
  return true;
}

void BM_ReadInt(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("totalCash"));
}
BENCHMARK(BM_ReadInt);

void BM_ReadMissingKey(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("neverWritten", 3));
}
BENCHMARK(BM_ReadMissingKey);

void BM_ReadString(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("SelectedLanguage"));
}
BENCHMARK(BM_ReadString);

// The per-frame wallet read as game code does it: through the engine.
void BM_GameDataGetCash(benchmark::State& state) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path();
  config.logToStderr = false;
  config.logToFile = false;
  Engine engine(std::move(config));
  GameData::SetCash(25000);
  for (auto _ : state) benchmark::DoNotOptimize(GameData::GetCash());
}
BENCHMARK(BM_GameDataGetCash);

// Each write changes the value, so each one is a committed transaction.
void BM_DurableWriteInt(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  int32_t value = 0;
  for (auto _ : state) store.SetInt("totalCash", ++value);
}
BENCHMARK(BM_DurableWriteInt)->Unit(benchmark::kMicrosecond);

void BM_DurableWriteString(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  std::string value(64, 'a');
  int32_t n = 0;
  for (auto _ : state) {
    value[n++ % 64] ^= 1;
    store.SetString("SelectedLanguage", value);
  }
}
BENCHMARK(BM_DurableWriteString)->Unit(benchmark::kMicrosecond);

// A write of the value already stored skips the disk.
void BM_UnchangedWrite(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  for (auto _ : state) store.SetInt("totalCash", 25000);
}
BENCHMARK(BM_UnchangedWrite);

void BM_Save(benchmark::State& state) {
  TempDir dir;
  PrefsStore store;
  if (!OpenFilled(store, dir, state)) return;
  int32_t value = 0;
  for (auto _ : state) {
    store.SetInt("totalCash", ++value);
    store.Save();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
  TempDir dir;
  {
    PrefsStore store;
    if (!OpenFilled(store, dir, state)) return;
  }
  for (auto _ : state) {
    PrefsStore store;
    std::string error;
    benchmark::DoNotOptimize(store.Open(dir.path() / "prefs.sqlite", &error));
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
