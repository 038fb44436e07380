/*
 * Finds vehicles for the mission code, by scene search or through the selection port, and maps a
 * drift flag onto the global handling mode.
 */
#include "missions/vehicle_link.h"

#include "kernel/player_vehicle.h"
#include "kernel/port.h"

#include "platform/vehicle.h"

namespace fr {

VehicleLink* FirstVehicleInScene() { return FindObjectOfType<VehicleLink>(); }

GameObject* SpawnedVehicleAt(int index) {
  const PlayerVehicles* selection = FoundPort<PlayerVehicles>::Get();
  return selection ? selection->SpawnedVehicleAt(index) : nullptr;
}

// The selected index is read on each call, so a kept pointer does not follow a changed selection.
GameObject* PlayerVehicleObject() {
  const PlayerVehicles* selection = FoundPort<PlayerVehicles>::Get();
  return selection ? selection->SpawnedVehicleAt(selection->SelectedIndex()) : nullptr;
}

void SetHandlingModeDrift(bool drift) {
  VehicleSettings::SetHandlingMode(drift ? HandlingMode::Drift : HandlingMode::Normal);
}
bool HandlingModeIsDrift() { return VehicleSettings::handlingMode() == HandlingMode::Drift; }

}  // namespace fr
