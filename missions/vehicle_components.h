// The game's components on a roster vehicle: the vehicle link, the stunt
// scoring, the nitro and the trigger handling. The roster template calls
// AddMissionComponents from its addComponents step, before the vehicle's Awake.
// Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class GameObject;

// Adds PackageVehicleLink, CarControllerExtension, NosHolder (its AfterBurner
// the vehicle's "AfterBurner" child), TriggerDetection and CheckCarIsFlipped
// to VEHICLE (its root object).
void AddMissionComponents(GameObject& vehicle);

}  // namespace fr
