// The roster's vehicles as built: bodies drawn by garage/car_bodies on top of
// the vehicle package's chassis, for every vehicle of the roster table
// (kernel/roster_table.h), in roster order. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/roster_table.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

// The vinyl designs offered for the bodies, index 0 = none.
std::vector<std::shared_ptr<Material>> MakeVinyles();

// Templates for every roster vehicle, in roster order. Each carries the
// vehicle controller (with its "All Audio Sources" child), the drawn body, a
// CarBodyHolder (carNumber = index + 1, the brake material shared by all of
// them, the nitro trails, the speed-camera photo camera) and whatever
// GAME_COMPONENTS adds (nitro, trigger handling, the vehicle extension),
// which runs last, before Awake.
std::vector<Prefab> VehicleRosterPrefabs(std::function<void(GameObject&)> gameComponents = {});

}  // namespace fr
