// What recording the best run costs a headless frame of the driving scene:
//   BM_DrivingFrame/0   a frame of "Example" with a time attack running, nothing recorded
//   BM_DrivingFrame/1   the same frame while the run is recorded (a pose a tenth of a second)
//   BM_EncodeMinute     a minute of poses made into the run file's bytes (once, at the finish)
#include <benchmark/benchmark.h>

#include "kernel/mission_table.h"
#include "missions/ghost_recorder.h"
#include "missions/ghost_run.h"
#include "missions/hudscript.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "scenes/scene_registry.h"

namespace fr {
namespace {

void BM_DrivingFrame(benchmark::State& state) {
  Engine engine(EngineConfig::Quiet());
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  RegisterAllScenes();
  engine.LoadSceneNow(Hudscript::kGameplayScene);
  engine.Step(1.0 / 60.0, 30);
  Hudscript::Instance()->isTimeMissionStarted = true;  // a time attack runs either way
  GhostRecorder* ghost = GhostRecorder::Instance();
  if (state.range(0) == 1) ghost->Go(kMissions[7]);
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.counters["recording"] = ghost->recording() ? 1 : 0;
}
BENCHMARK(BM_DrivingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_EncodeMinute(benchmark::State& state) {
  GhostRun run;
  run.mission = 7;
  for (int i = 0; i < 600; ++i) {
    GhostPose p;
    p.position = {static_cast<float>(i) * 2.5f, 0.3f, static_cast<float>(i % 50)};
    run.poses.push_back(p);
  }
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGhostRun(run));
}
BENCHMARK(BM_EncodeMinute)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
