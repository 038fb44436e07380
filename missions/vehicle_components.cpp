/*
 * Fits a vehicle's root object with the mission components, finding its flame by child name.
 */
#include "missions/vehicle_components.h"

#include "missions/car_controller_extension.h"
#include "missions/check_car_is_flipped.h"
#include "missions/nos_holder.h"
#include "missions/package_vehicle_link.h"
#include "missions/trigger_detection.h"

namespace fr {

void AddMissionComponents(GameObject& vehicle) {
  // A link already on the vehicle is kept, so a scripted one is not joined by the package's.
  if (!vehicle.GetComponent<VehicleLink>()) vehicle.AddComponent<PackageVehicleLink>();
  vehicle.AddComponent<CarControllerExtension>();
  auto& nos = vehicle.AddComponent<NosHolder>();
  if (Transform* flame = vehicle.transform().Find("AfterBurner"))
    nos.AfterBurner = Ref<GameObject>(flame->gameObject());
  vehicle.AddComponent<TriggerDetection>();
  vehicle.AddComponent<CheckCarIsFlipped>();
}

}  // namespace fr
