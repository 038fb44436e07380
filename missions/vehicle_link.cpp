#include "missions/vehicle_link.h"

#include "garage/gameplay_car_selection.h"

#include "platform/vehicle.h"

namespace fr {

VehicleLink* FirstVehicleInScene() { return FindObjectOfType<VehicleLink>(); }

GameObject* SpawnedVehicleAt(int index) {
  GameplayCarSelection* selection = GameplayCarSelection::Instance();
  if (!selection || index < 0 || static_cast<size_t>(index) >= selection->_spawnedVehicles.size()) return nullptr;
  return selection->_spawnedVehicles[static_cast<size_t>(index)].Get();
}

GameObject* PlayerVehicleObject() {
  GameplayCarSelection* selection = GameplayCarSelection::Instance();
  return selection ? SpawnedVehicleAt(selection->selectedIndex) : nullptr;
}

void SetHandlingModeDrift(bool drift) {
  VehicleSettings::SetHandlingMode(drift ? HandlingMode::Drift : HandlingMode::Normal);
}
bool HandlingModeIsDrift() { return VehicleSettings::handlingMode() == HandlingMode::Drift; }

}  // namespace fr
