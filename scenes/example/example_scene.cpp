/*
 * Builds the gameplay scene in code and registers it under its scene name. BuildExampleWorld
 * creates the zone roots, then passes one ExampleWorld through the builders, each of which may
 * read what earlier ones left in it. Traffic comes after the courses because its lanes depend on
 * the ramp ground, and the zones are switched off last. When the scene is built, the registered
 * callback wires the missions and then stores the world on the selection object for later lookup.
 */
#include "scenes/example/example_scene.h"

#include <cmath>

#include "garage/gameplay_car_selection.h"
#include "kernel/scene_names.h"
#include "missions/traffic_car_looks.h"
#include "scenes/example/builders.h"

namespace fr {

namespace example {

// Projects the offset from the centre onto the rectangle's own axes, so a turned rectangle needs
// no corner tests. Height is ignored and the edges count as inside: with halfWidth 4.5 and margin
// 1, a point 5.5 m across still passes.
bool GroundRect::Contains(const Vec3& p, float margin) const {
  const Quat q = QuatFromEuler({0.f, yaw, 0.f});
  const Vec3 along = q * kForward, across = q * kRight;
  Vec3 d = p - centre;
  d.y = 0.f;
  return std::abs(glm::dot(d, across)) <= halfWidth + margin && std::abs(glm::dot(d, along)) <= halfLength + margin;
}

ExampleWorld BuildExampleWorld(Scene& scene) {
  (void)scene;
  const WorldLook look = MakeWorldLook();
  ExampleWorld w;
  GameObject& city = GameObject::Create("city");
  GameObject& airport = GameObject::Create("airport");
  GameObject& offRoad = GameObject::Create("offRoad");
  GameObject& connection = GameObject::Create("connectionEnv");
  GameObject& highway = GameObject::Create("Highway");
  GameObject& offRoadRoad = GameObject::Create("OffRoadRoad");
  // Set these before any builder runs: BuildCourses finds the parent of its gates and start
  // volumes through them, and an empty handle would give it a null parent.
  w.city = Ref<GameObject>(city);
  w.airport = Ref<GameObject>(airport);
  w.offRoad = Ref<GameObject>(offRoad);
  w.connectionEnv = Ref<GameObject>(connection);
  w.highway = Ref<GameObject>(highway);
  w.offRoadRoad = Ref<GameObject>(offRoadRoad);

  BuildCity(look, w, city.transform());
  BuildHighway(look, w, highway.transform(), connection.transform());
  BuildAirport(look, w, airport.transform());
  BuildOffRoad(look, w, offRoad.transform(), offRoadRoad.transform());
  BuildWorldEdge(look, w);
  BuildCourses(look, w);
  BuildPickups(look, w);

  // Lies far below the ground at y = 0, so it is met only by something that has dropped out of the
  // world.
  GameObject& below = AddTrigger(nullptr, "WorldRespawn", "Respawn", {1500.f, -40.f, -400.f}, {6000.f, 10.f, 4000.f});
  w.respawnVolumes.emplace_back(below);

  // Traffic, off until the mission controller switches it on in traffic mode.
  // Cars appear beyond the chase camera's sight and the fog's near edge and go
  // once well out of sight.
  GameObject& traffic = GameObject::Create("Traffic");
  GameObject& manager = GameObject::Create("TrafficManager", &traffic.transform());
  GameObject& spawner = GameObject::Create("TrafficSpawner", &traffic.transform());
  // Each is switched off by itself while their parent stays on, so activating one later does not
  // activate the other.
  manager.SetActive(false);
  spawner.SetActive(false);
  auto& lanes = manager.AddComponent<TrafficManager>();
  // Must follow BuildCourses, which fills rampGround; with an empty list no lane could be kept off
  // the ramps.
  BuildTrafficLanes(lanes.lanes, w.rampGround);
  auto& cars = spawner.AddComponent<TrafficSpawner>();
  cars.manager = Ref<TrafficManager>(lanes);
  cars.carCount = 24;
  cars.spawnMinDistance = 60.f;
  cars.sightDistance = 260.f;
  cars.spawnMaxDistance = 320.f;
  // Keep this above spawnMaxDistance: the 60 m between 320 and 380 stops a car from being dropped
  // as soon as it appears.
  cars.despawnDistance = 380.f;
  // Saloons, hatchbacks, an SUV and a van (the size picks the body).
  cars.looks = {{{1.8f, 1.45f, 4.3f}, {0.75f, 0.1f, 0.1f, 1.f}},  {{1.85f, 1.5f, 4.5f}, {0.92f, 0.92f, 0.9f, 1.f}},
                {{1.75f, 1.4f, 4.0f}, {0.12f, 0.3f, 0.7f, 1.f}},  {{1.9f, 1.7f, 4.7f}, {0.15f, 0.15f, 0.16f, 1.f}},
                {{1.7f, 1.45f, 3.9f}, {0.95f, 0.75f, 0.1f, 1.f}}, {{2.0f, 2.1f, 5.2f}, {0.85f, 0.86f, 0.88f, 1.f}},
                {{1.8f, 1.5f, 4.4f}, {0.2f, 0.5f, 0.3f, 1.f}}};
  spawner.AddComponent<TrafficCarLooks>();
  w.trafficManager = Ref<GameObject>(manager);
  w.trafficSpawner = Ref<GameObject>(spawner);

  BuildSelection(look, w);

  // The zone logic expects the city on and the other zones off at the start.
  airport.SetActive(false);
  offRoad.SetActive(false);
  connection.SetActive(false);
  return w;
}

}  // namespace example

void RegisterExampleScene() {
  SceneManager::RegisterScene(scene_names::kGameplay, [](Scene& scene) {
    example::ExampleWorld world = example::BuildExampleWorld(scene);
    example::WireMissions(world);
    // The component holds a copy, taken after WireMissions so that whatever it changes in the
    // world is included. Without a selection object no handles are left.
    if (GameObject* selection = world.selection.Get())
      selection->AddComponent<SceneHandles<example::ExampleWorld>>().objects = world;
  });
}

}  // namespace fr
