// Until the gameplay vehicle selection is part of this build, the mission
// tests link against this minimal one: it keeps the spawned vehicles the
// fixture gives it and drives nothing.
#if !__has_include("garage/gameplay_car_selection.cpp")
#include "garage/gameplay_car_selection.h"
#include "platform/prefs.h"

namespace fr {
GameObject* GameplayCarSelection::PlayerVehicle() const {
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= _spawnedVehicles.size()) return nullptr;
  return _spawnedVehicles[static_cast<size_t>(selectedIndex)].Get();
}
void GameplayCarSelection::Awake() { PlayerPrefs::SetInt("FunctionCall", 1); }
void GameplayCarSelection::Start() {}
void GameplayCarSelection::SelectVehicle() {}
void GameplayCarSelection::DeSelectVehicle() {}
void GameplayCarSelection::NextVehicle() {}
void GameplayCarSelection::PreviousVehicle() {}
void GameplayCarSelection::ResetCar() {}
void GameplayCarSelection::RepairCar() {}
void GameplayCarSelection::DriftControls() {}
void GameplayCarSelection::GripControls() {}
void GameplayCarSelection::OnPlay() {}
void GameplayCarSelection::OnShop() {}
}  // namespace fr
#endif
