#include "missions/vehicle_components.h"

#include "missions/car_controller_extension.h"
#include "missions/nos_holder.h"
#include "missions/package_vehicle_link.h"
#include "missions/trigger_detection.h"

namespace fr {

void AddMissionComponents(GameObject& vehicle) {
  if (!vehicle.GetComponent<VehicleLink>()) vehicle.AddComponent<PackageVehicleLink>();
  vehicle.AddComponent<CarControllerExtension>();
  vehicle.AddComponent<NosHolder>();
  vehicle.AddComponent<TriggerDetection>();
}

}  // namespace fr
