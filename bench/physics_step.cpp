// One physics step of a busy scene: the player car driving a circle, 20
// traffic cars on a lane loop and 2,000 static boxes.
//
//   bench_physics_step                      Google Benchmark timings (µs per step)
//   valgrind --tool=callgrind --instr-atstart=no bench_physics_step --callgrind 200
//                                           instructions of 200 steps, counted only
//                                           around the steps (divide by 200)
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"

namespace fr {
namespace {

struct BusyScene {
  BusyScene() : engine(EngineConfig::Quiet()) {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    physics = engine.GetSystem<PhysicsSystem>();
    CreateFlatGround(500.f);
    // 2,000 static boxes on a grid west of the origin.
    int boxes = 0;
    for (int x = 0; x < 50 && boxes < 2000; ++x)
      for (int z = 0; z < 40 && boxes < 2000; ++z, ++boxes) {
        GameObject& b = GameObject::Create("Box");
        b.transform().SetPosition({-60.f - 6.f * float(x), 0.5f, -120.f + 6.f * float(z)});
        b.AddComponent<BoxCollider>().size = Vec3(1.f, 1.f + float((x + z) % 3), 1.f);
      }
    // A 20-car loop east of it.
    GameObject& m = GameObject::Create("Traffic Manager");
    auto& manager = m.AddComponent<TrafficManager>();
    const int lane =
        manager.lanes.AddLane({{40, 0, -150}, {300, 0, -150}, {300, 0, 150}, {40, 0, 150}, {40, 0, -150}}, 60.f);
    manager.lanes.Connect(lane, lane);
    GameObject& s = GameObject::Create("Traffic Spawner");
    auto& spawner = s.AddComponent<TrafficSpawner>();
    spawner.carCount = 20;
    spawner.spawnMinDistance = 10.f;
    spawner.spawnMaxDistance = 1000.f;
    spawner.despawnDistance = 2000.f;
    // The player's car driving a circle near the origin, among the nearest boxes.
    car = &SpawnVehicle(VehicleTemplate::Default(), {0, 0, 0}, Quat(1, 0, 0, 0));
    VehicleRegistry::RegisterPlayerVehicle(*car);
    car->StartEngine();
    car->externalInputs = true;
    car->SetInputs({0.6f, 0.f, 0.5f, false});
    engine.Step(Time::kFixedStep, 250);  // fill the traffic, get the car going
    cars = spawner.cars().size();
  }

  Engine engine;
  PhysicsSystem* physics = nullptr;
  VehicleController* car = nullptr;
  size_t cars = 0;
};

// The physics world's step alone (poses in, Bullet, poses out, triggers).
void BM_PhysicsWorldStep(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.physics->FixedStep(Time::kFixedStep);
  state.counters["traffic_cars"] = double(scene.cars);
  state.counters["bodies"] = double(scene.physics->BodyCount(*scene.engine.activeScene()));
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// A whole frame of one fixed step: the car's and the traffic's FixedUpdate
// (inputs, tyre commands, lane following with its rays) and the physics.
void BM_FrameWithOneFixedStep(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.engine.Step(Time::kFixedStep);
  state.counters["traffic_cars"] = double(scene.cars);
}
BENCHMARK(BM_FrameWithOneFixedStep)->Unit(benchmark::kMicrosecond);

int CallgrindRun(int steps) {
  BusyScene scene;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < steps; ++i) scene.engine.Step(Time::kFixedStep);
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("ran %d frames of one fixed step with %zu traffic cars; divide the instruction count by %d\n", steps,
              scene.cars, steps);
  return 0;
}

}  // namespace
}  // namespace fr

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--callgrind") == 0) {
    const int steps = argc >= 3 ? std::atoi(argv[2]) : 200;
    if (steps <= 0) {
      std::fprintf(stderr, "bench_physics_step: --callgrind needs a positive number of steps\n");
      return 2;
    }
    return fr::CallgrindRun(steps);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
