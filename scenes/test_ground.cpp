/*
 * Builds a small driving scene entirely in code. Two reusable helpers make the static ground and
 * ramp; the scene builder adds loose boxes, a trigger gate, looping traffic, a controllable car
 * with its camera, and a dashboard. References are gathered in one struct along the way and copied
 * onto the ground object at the end, which is how code outside the builder finds them, since the
 * registered callback drops the returned struct.
 */
#include "scenes/test_ground.h"

#include <algorithm>
#include <cmath>

#include "kernel/scene_names.h"
#include "missions/trigger_reporter.h"
#include "platform/physics.h"
#include "platform/traffic.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "scenes/kit.h"
#include "scenes/scene_looks.h"

namespace fr {

GameObject& CreateFlatGround(float halfSize, float tile) {
  // A mesh of 25 m tiles: rays and contacts against one huge box (or one huge
  // triangle) lose precision in single-precision Bullet.
  GameObject& g = GameObject::Create("Ground");
  auto& mesh = g.AddComponent<MeshCollider>();
  // Rounding up keeps a cell no larger than TILE (taken as at least 1 m): 1000 m at 25 gives 40
  // cells of 25 m, while 60 m at 25 gives 3 cells of 20 m. The outer max keeps the division below
  // from meeting zero cells.
  const int n = std::max(1, static_cast<int>(std::ceil(2.f * halfSize / std::max(tile, 1.f))));
  const float cell = 2.f * halfSize / float(n);
  // One more vertex than cells each way, stored row by row with x running fastest; the index
  // arithmetic below depends on this order.
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) mesh.vertices.push_back({-halfSize + x * cell, 0.f, -halfSize + z * cell});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // The cell's corners: b is one step along x from a, c one step along z, d opposite a. With
      // 40 cells the first has 0, 1, 41 and 42. Both triangles are wound so that (c - a) x (b - a)
      // points up; keep the order when changing the mesh.
      const uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  mesh.friction = 0.9f;
  return g;
}

GameObject& CreateRamp(const Vec3& lowEdge, float yawDegrees, float slopeDegrees, float length, float width) {
  constexpr float kThickness = 0.5f;
  const Quat rot = QuatFromEuler({-slopeDegrees, yawDegrees, 0.f});
  const Vec3 along = rot * kForward, up = rot * kUp;
  GameObject& r = GameObject::Create("Ramp");
  // The box is centred on its object, so the centre goes half a length up the slope and half a
  // thickness below the surface. That puts the low edge of the top face, not of the slab's
  // underside, on LOWEDGE. A 10 m ramp at 15 degrees rises about 2.6 m.
  r.transform().SetPositionAndRotation(lowEdge - up * (0.5f * kThickness) + along * (0.5f * length), rot);
  auto& box = r.AddComponent<BoxCollider>();
  box.size = {width, kThickness, length};
  box.friction = 0.9f;
  return r;
}

namespace {

// A closed lane loop round a rectangle with rounded corners, driven
// counter-clockwise seen from above (or clockwise when REVERSE).
std::vector<Vec3> LoopPoints(float x0, float z0, float x1, float z1, float radius, bool reverse) {
  std::vector<Vec3> pts;
  const Vec2 corners[4] = {{x1, z0}, {x1, z1}, {x0, z1}, {x0, z0}};
  // Each corner is a quarter circle of seven points, 15 degrees apart, starting where the previous
  // straight ends.
  const float startAngle[4] = {-90.f, 0.f, 90.f, 180.f};
  for (int c = 0; c < 4; ++c) {
    // Moves the corner inward by RADIUS on both axes: for x1 = 260, z0 = -150 and radius 25 the
    // centre is (235, -125), and the arc runs from (235, -150) to (260, -125).
    const Vec2 centre = corners[c] + Vec2(c == 0 || c == 1 ? -radius : radius, c == 0 || c == 3 ? radius : -radius);
    for (int k = 0; k <= 6; ++k) {
      const float a = (startAngle[c] + 15.f * k) * 0.017453292f;
      pts.push_back({centre.x + radius * std::cos(a), 0.f, centre.y + radius * std::sin(a)});
    }
  }
  // Repeating the first point closes the loop, 29 points in all; the straights are just the gaps
  // between arcs.
  pts.push_back(pts.front());
  if (reverse) std::reverse(pts.begin(), pts.end());
  return pts;
}

}  // namespace

TestGroundObjects BuildTestGround(Scene& scene) {
  TestGroundObjects out;
  GameObject& ground = CreateFlatGround(500.f);
  CreateRamp({0.f, 0.f, 150.f}, 0.f, 15.f, 10.f, 6.f);

  // A few loose boxes beside the straight.
  for (int i = 0; i < 6; ++i) {
    GameObject& box = GameObject::Create("Box " + std::to_string(i + 1));
    // Two layers of three 1 m cubes: box 5 (i = 4) sits at x = -9.2, y = 1.51. The spare
    // centimetre keeps the layers from starting in overlap.
    box.transform().SetPosition({-8.f - 1.2f * float(i % 3), 0.5f + 1.01f * float(i / 3), 20.f});
    box.AddComponent<BoxCollider>().size = Vec3(1.f);
    box.AddComponent<Rigidbody>().SetMass(40.f);
  }

  // The gate the scripts drive through, 39 to 51 m down the straight.
  GameObject& gate = GameObject::Create("Gate");
  gate.SetTag("Checkpoint");
  gate.transform().SetPosition({0.f, 1.5f, 45.f});
  auto& volume = gate.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {8.f, 3.f, 12.f};
  gate.AddComponent<TriggerReporter>();
  out.gate = Ref<GameObject>(gate);

  // Traffic on a two-lane loop east of the straight.
  GameObject& managerObject = GameObject::Create("Traffic Manager");
  auto& manager = managerObject.AddComponent<TrafficManager>();
  const int outer = manager.lanes.AddLane(LoopPoints(30.f, -150.f, 260.f, 250.f, 25.f, false), 50.f);
  // Inset by 4 m with a radius 4 m smaller, so both lanes share their corner centres and stay 4 m
  // apart; reversed, it carries the oncoming traffic.
  const int inner = manager.lanes.AddLane(LoopPoints(34.f, -146.f, 256.f, 246.f, 21.f, true), 50.f);
  // Each lane is its own successor, which makes it a circuit.
  manager.lanes.Connect(outer, outer);
  manager.lanes.Connect(inner, inner);
  GameObject& spawnerObject = GameObject::Create("Traffic Spawner");
  auto& spawner = spawnerObject.AddComponent<TrafficSpawner>();
  spawner.manager = Ref<TrafficManager>(&manager);
  spawner.carCount = 20;
  spawner.looks = {{{1.8f, 1.5f, 4.2f}, {0.2f, 0.4f, 0.8f, 1.f}},
                   {{1.9f, 1.7f, 4.6f}, {0.9f, 0.9f, 0.9f, 1.f}},
                   {{1.7f, 1.4f, 3.9f}, {0.1f, 0.6f, 0.3f, 1.f}}};
  out.traffic = Ref<TrafficSpawner>(spawner);

  // The default car, ready to drive, and the camera that chases it.
  VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0.f, 0.f, 0.f}, Quat(1.f, 0.f, 0.f, 0.f));
  car.gameObject().SetName("Player Car");
  car.gameObject().SetTag("Player");
  VehicleRegistry::RegisterPlayerVehicle(car);
  car.StartEngine();
  car.SetCanControl(true);
  VehicleSettings::SetHandlingMode(HandlingMode::Normal);

  GameObject& camera = GameObject::Create("Main Camera");
  camera.AddComponent<PlayerCamera>().SetTarget(&car);
  out.car = Ref<VehicleController>(car);
  out.camera = Ref<GameObject>(camera);

  // The dashboard labels (drawn once the interface layer exists).
  GameObject& hud = kit::AddCanvas("HUD", 0);
  auto& dash = hud.AddComponent<Dashboard>();
  dash.speedText =
      Ref<Text>(kit::AddLabel(&hud.transform(), "Speed", kit::At(kit::BottomRight, {-80.f, 60.f}, {160.f, 60.f}), ""));
  dash.gearText =
      Ref<Text>(kit::AddLabel(&hud.transform(), "Gear", kit::At(kit::BottomRight, {-80.f, 120.f}, {160.f, 40.f}), ""));

  out.dashboard = Ref<Dashboard>(dash);

  DressTestGround(scene);
  // Stores a copy, so every field of OUT must be filled before this line.
  ground.AddComponent<SceneHandles<TestGroundObjects>>().objects = out;
  return out;
}

void RegisterTestGroundScene() {
  SceneManager::RegisterScene(scene_names::kTestGround, [](Scene& scene) { BuildTestGround(scene); });
}

}  // namespace fr
