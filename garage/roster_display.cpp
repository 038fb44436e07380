/*
 * Looks up, shows and stops vehicles for callers that own the roster list and the current index;
 * nothing is remembered here between calls. Indices start at 0 and are checked on use, so one
 * outside the list gives nullptr or no panel.
 */
#include "garage/roster_display.h"

#include <string>

#include "garage/gameplay_car_selection.h"
#include "progress/game_data.h"

namespace fr {

GameObject* VehicleAt(const std::vector<Ref<GameObject>>& vehicles, int index) {
  if (index < 0 || index >= static_cast<int>(vehicles.size())) return nullptr;
  return vehicles[static_cast<size_t>(index)].Get();
}

VehicleController* ControllerOf(GameObject* vehicle) {
  return vehicle ? vehicle->GetComponent<VehicleController>() : nullptr;
}

PlayerCamera* PlayerCameraOn(const Ref<GameObject>& camera) {
  GameObject* go = camera.Get();
  return go ? go->GetComponent<PlayerCamera>() : nullptr;
}

void SpawnRosterParked(const std::vector<Prefab>& templates, const GameObject* spot,
                       std::vector<Ref<GameObject>>& spawned) {
  const Vec3 pos = spot ? spot->transform().position() : Vec3{0.f};
  const Quat rot = spot ? spot->transform().rotation() : Quat{1.f, 0.f, 0.f, 0.f};
  for (const Prefab& prefab : templates) {
    GameObject& go = Instantiate(prefab, pos, rot);
    go.SetActive(false);
    // Entries are appended and the list is not cleared first, so a second call with the same list
    // would double the roster.
    spawned.emplace_back(go);
  }
}

GameObject* ShowOnlyVehicle(const std::vector<Ref<GameObject>>& vehicles, int index) {
  // Hiding comes first, so an index outside the list leaves no vehicle visible.
  for (const Ref<GameObject>& v : vehicles)
    if (GameObject* go = v.Get()) go->SetActive(false);
  GameObject* shown = VehicleAt(vehicles, index);
  if (shown) shown->SetActive(true);
  return shown;
}

// With six vehicles, 5 + 1 gives 0 and 0 - 1 gives 5. Overshoot goes to the far end and is not
// carried over: 4 + 3 gives 0, not 1.
int WrapRosterIndex(int index, int delta, int count) {
  if (count <= 0) return 0;
  index += delta;
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  return index;
}

void ShowQualityPanel(const std::vector<Ref<GameObject>>& panels, int index) {
  for (const Ref<GameObject>& p : panels)
    if (GameObject* go = p.Get()) go->SetActive(false);
  if (index < 0 || index >= static_cast<int>(panels.size())) return;
  GameObject* panel = panels[static_cast<size_t>(index)].Get();
  if (!panel) return;
  panel->SetActive(true);
  // Panel index 2 asks about car number 3; status 0 means not owned.
  if (Transform* buy = panel->transform().Find("BuyVehicle"))
    buy->gameObject().SetActive(GameData::GetCarPurchaseStatus(index + 1) == 0);
}

void StopVehicle(VehicleController& car) {
  car.KillEngine();
  car.SetCanControl(false);
  // The body is optional; without one, only the engine and control are switched off.
  if (Rigidbody* rb = car.rigid()) {
    rb->ResetInertiaTensor();
    rb->SetVelocity(Vec3{0.f});
    rb->SetAngularVelocity(Vec3{0.f});
  }
}

void ResetVehicleNow(GameObject& vehicle, const char* who) {
  // The handler is found by its interface, and the first one wins. Returning at once also means
  // the component list is not walked further after the handler has run.
  for (const auto& c : vehicle.components())
    if (auto* target = dynamic_cast<VehicleResetTarget*>(c.get())) {
      target->ResetCarNow();
      return;
    }
  Log::Warning(std::string(who) + ": the vehicle has no reset handler; reset skipped");
}

}  // namespace fr
