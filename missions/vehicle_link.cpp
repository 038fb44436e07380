#include "missions/vehicle_link.h"

#include "garage/gameplay_car_selection.h"

#if __has_include("platform/vehicle.h")
#include "platform/vehicle.h"
#define FR_HAVE_VEHICLE_PACKAGE 1
#endif

namespace fr {

VehicleLink* FirstVehicleInScene() { return FindObjectOfType<VehicleLink>(); }

GameObject* SpawnedVehicleAt(int index) {
  GameplayCarSelection* selection = GameplayCarSelection::Instance();
  if (!selection || index < 0 || static_cast<size_t>(index) >= selection->_spawnedVehicles.size())
    return nullptr;
  return selection->_spawnedVehicles[static_cast<size_t>(index)].Get();
}

GameObject* PlayerVehicleObject() {
  GameplayCarSelection* selection = GameplayCarSelection::Instance();
  return selection ? SpawnedVehicleAt(selection->selectedIndex) : nullptr;
}

#ifdef FR_HAVE_VEHICLE_PACKAGE
void SetHandlingModeDrift(bool drift) {
  VehicleSettings::SetHandlingMode(drift ? HandlingMode::Drift : HandlingMode::Normal);
}
bool HandlingModeIsDrift() { return VehicleSettings::handlingMode() == HandlingMode::Drift; }
#else
// Without the vehicle package there is no handling to switch.
void SetHandlingModeDrift(bool) {}
bool HandlingModeIsDrift() { return false; }
#endif

}  // namespace fr
