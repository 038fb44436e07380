#include "scenes/example/example_scene.h"

#include "garage/gameplay_car_selection.h"
#include "scenes/example/builders.h"

namespace fr {

namespace example {

namespace {

// Drives off at once: until the mission controller is wired, nothing else
// puts the chosen vehicle into the driving state.
class StartDriving : public Component {
 public:
  void Start() override { StartCoroutine(Go()); }

 private:
  Routine Go() {
    co_await NextFrame{};
    if (GameplayCarSelection* sel = GameplayCarSelection::Instance()) sel->SelectVehicle();
  }
};

}  // namespace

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
  BuildCourses(look, w);
  BuildPickups(look, w);

  GameObject& below = AddTrigger(nullptr, "WorldRespawn", "Respawn", {1500.f, -40.f, -400.f}, {6000.f, 10.f, 4000.f});
  w.respawnVolumes.emplace_back(below);

  GameObject& traffic = GameObject::Create("Traffic");
  GameObject& manager = GameObject::Create("TrafficManager", &traffic.transform());
  GameObject& spawner = GameObject::Create("TrafficSpawner", &traffic.transform());
  manager.SetActive(false);
  spawner.SetActive(false);
  w.trafficManager = Ref<GameObject>(manager);
  w.trafficSpawner = Ref<GameObject>(spawner);

  BuildSelection(look, w);
  GameObject& go = GameObject::Create("StartDriving");
  go.AddComponent<StartDriving>();
  w.startDriving = Ref<GameObject>(go);

  // The zone logic expects the city on and the other zones off at the start.
  airport.SetActive(false);
  offRoad.SetActive(false);
  connection.SetActive(false);
  return w;
}

}  // namespace example

void RegisterExampleScene() {
  SceneManager::RegisterScene("Example", [](Scene& scene) {
    example::ExampleWorld world = example::BuildExampleWorld(scene);
    example::WireMissions(world);
  });
}

}  // namespace fr
