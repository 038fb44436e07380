/*
 * Assembles the garage in a single pass and registers that builder under the scene's name. The
 * parts share one GarageWorld: the hall, yard and camera builders receive it first, and the
 * selection then takes its spots and cameras from it. The screens come last because they are wired
 * to the selection.
 */
#include "scenes/garage/garage_scene.h"

#include "garage/car_body_holder.h"
#include "garage/car_selection.h"
#include "garage/gameplay_car_selection.h"
#include "garage/vehicle_roster.h"
#include "kernel/scene_names.h"
#include "missions/vehicle_components.h"
#include "scenes/garage/builders.h"
#include "scenes/garage/purchase_parts.h"

namespace fr {

GarageObjects BuildGarage() {
  const garage::GarageLook look = garage::MakeGarageLook();
  garage::GarageWorld world;
  garage::BuildShowroom(look, world);
  garage::BuildYard(look, world);
  garage::BuildCameras(look, world);
  // Without a display spot the purchase effect is left out; with one it takes the spot's position
  // and heading.
  if (const GameObject* spot = world.displaySpot.Get())
    garage::BuildPurchaseEffect(spot->transform().position(), spot->transform().eulerAngles().y);

  GameObject& selObj = GameObject::Create("CarSelection");
  world.selection = Ref<GameObject>(selObj);
  selObj.AddComponent<CarSelectionManager>();
  selObj.AddComponent<VinyleContainer>().Vinyles = MakeVinyles();
  auto& sel = selObj.AddComponent<CarSelection>();
  sel.spawnableVehicles = VehicleRosterPrefabs(&AddMissionComponents);
  sel.spawnPosition = world.displaySpot;
  sel.SpawnPointInEnv = world.driveStart;
  sel.OrbitCamera = world.orbitCamera;
  sel.activePlayerCamera = world.chaseCamera;
  GarageObjects out = garage::BuildGarageScreens(world, sel);
  out.selection = Ref<CarSelection>(sel);
  // Stores a copy, so it must follow the line that sets out.selection.
  selObj.AddComponent<SceneHandles<GarageObjects>>().objects = out;
  return out;
}

void RegisterGarageScene() {
  SceneManager::RegisterScene(scene_names::kGarage, [](Scene&) { BuildGarage(); });
}

}  // namespace fr
