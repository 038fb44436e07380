// The per-frame paths that headless runs and the window lean on:
//   BM_WorldMatrices      world poses of a 4-deep hierarchy of 2,000 leaves, still and with the roots moving
//   BM_HeadlessFrame      a frame of 2,000 drawn boxes with the null renderer (nothing gathered)
//   BM_RenderGather       the same frame gathered for drawing (what the window pays before the GPU)
//   BM_TrafficStep/N      one physics step of N traffic cars on a lane loop with crossings
//   BM_SoundStartup       the game's sounds made ready to play: named (made on first use) or synthesised
// The whole game is measured by `freeroam --benchmark`.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/traffic.h"

namespace fr {
namespace {

struct Hierarchy {
  Hierarchy() : engine(EngineConfig::Quiet()) {
    SceneManager::RegisterScene("Bench", [](Scene&) {});
    engine.LoadSceneNow("Bench");
    for (int r = 0; r < 50; ++r) {
      GameObject& root = GameObject::Create("Root");
      root.transform().SetPosition({static_cast<float>(r) * 10.f, 0.f, 0.f});
      roots.push_back(&root.transform());
      Transform* parent = &root.transform();
      for (int depth = 0; depth < 3; ++depth) {
        GameObject& g = GameObject::Create("Link", parent);
        g.transform().SetLocalPosition({0.f, 1.f, 0.f});
        g.transform().SetLocalEulerAngles({0.f, 15.f, 0.f});
        parent = &g.transform();
      }
      for (int l = 0; l < 40; ++l) {
        GameObject& leaf = GameObject::Create("Leaf", parent);
        leaf.transform().SetLocalPosition({static_cast<float>(l) * 0.1f, 0.f, 0.f});
        leaves.push_back(&leaf.transform());
      }
    }
  }
  Engine engine;
  std::vector<Transform*> roots, leaves;
};

void BM_WorldMatrices(benchmark::State& state) {
  Hierarchy h;
  const bool moving = state.range(0) != 0;
  float t = 0.f;
  for (auto _ : state) {
    if (moving)
      for (Transform* r : h.roots) r->SetPoseFromSimulation({t, 0.f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
    t += 0.01f;
    Vec3 sum{0.f};
    for (Transform* l : h.leaves) {
      sum += Vec3(l->localToWorldMatrix()[3]);
      sum += l->forward();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(moving ? "2,000 leaves, every root moved each time" : "2,000 leaves, nothing moves");
}
BENCHMARK(BM_WorldMatrices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Boxes {
  Boxes() : engine(EngineConfig::Quiet()) {
    engine.AddSystem(std::make_unique<RenderSystem>());
    SceneManager::RegisterScene("Bench", [](Scene&) {});
    engine.LoadSceneNow("Bench");
    GameObject& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject::Create("Sun").AddComponent<DirectionalLight>();
    RenderSettings::ForCurrentScene().fog = true;
    auto mesh = Mesh::Box();
    auto mat = Material::Make(Color::White());
    for (int i = 0; i < 2000; ++i) {
      GameObject& b = GameObject::Create("Box");
      b.transform().SetPosition({static_cast<float>(i % 40) * 3.f - 60.f, 0.f, 5.f + static_cast<float>(i / 40) * 3.f});
      MeshRenderer& r = b.AddComponent<MeshRenderer>();
      r.mesh = mesh;
      r.sharedMaterial = mat;
    }
    engine.Step();
  }
  Engine engine;
};

void BM_HeadlessFrame(benchmark::State& state) {
  Boxes b;
  for (auto _ : state) b.engine.Step();
  state.SetLabel("2,000 boxes, null renderer");
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderGather(benchmark::State& state) {
  Boxes b;
  RenderSystem* rs = RenderSystem::Find();
  for (auto _ : state) {
    b.engine.Step();
    benchmark::DoNotOptimize(rs->stats().objectsDrawn);  // asking gathers the frame
  }
  state.SetLabel("2,000 boxes gathered and culled");
}
BENCHMARK(BM_RenderGather)->Unit(benchmark::kMicrosecond);

void BM_TrafficStep(benchmark::State& state) {
  Engine engine(EngineConfig::Quiet());
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  SceneManager::RegisterScene("Bench", [](Scene&) {});
  engine.LoadSceneNow("Bench");
  GameObject& m = GameObject::Create("Traffic Manager");
  auto& manager = m.AddComponent<TrafficManager>();
  // A 2 km loop each way and a crossing road, so cars queue, merge and claim.
  const int east =
      manager.lanes.AddLane({{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}, {-500, 0, -500}}, 60.f);
  const int west =
      manager.lanes.AddLane({{-500, 0, -496}, {-500, 0, 496}, {496, 0, 496}, {496, 0, -496}, {-500, 0, -496}}, 60.f);
  const int across = manager.lanes.AddLane({{0, 0, -520}, {0, 0, 520}}, 40.f);
  const int back = manager.lanes.AddLane({{4, 0, 520}, {4, 0, -520}}, 40.f);
  manager.lanes.Connect(east, east);
  manager.lanes.Connect(west, west);
  manager.lanes.Connect(across, back);
  manager.lanes.Connect(back, across);
  GameObject& s = GameObject::Create("Traffic Spawner");
  auto& spawner = s.AddComponent<TrafficSpawner>();
  spawner.carCount = static_cast<int>(state.range(0));
  spawner.minSpacing = 8.f;
  engine.Step(Time::kFixedStep, 600);
  for (auto _ : state) engine.Step(Time::kFixedStep);
  state.counters["cars"] = static_cast<double>(spawner.cars().size());
  state.SetLabel("one physics step");
}
BENCHMARK(BM_TrafficStep)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SoundStartup(benchmark::State& state) {
  const bool synthesise = state.range(0) != 0;
  for (auto _ : state) {
    Engine engine(EngineConfig::Quiet());
    engine.AddSystem(std::make_unique<AudioSystem>());
    AudioSystem* audio = AudioSystem::Find();
    audio->PreloadSounds();
    for (const char* n : {"EngineHum", "Click", "CameraShutter", "ClockTick", "PurchaseChime", "CheckpointChime",
                          "CrashThud", "Music"}) {
      std::shared_ptr<AudioClip> c = audio->Clip(n);
      if (synthesise) benchmark::DoNotOptimize(c->samples().data());
    }
  }
  state.SetLabel(synthesise ? "every sound synthesised" : "null device: named, nothing made");
}
BENCHMARK(BM_SoundStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
