// The one vehicle roster of the game, in roster order; the garage and the
// gameplay scene both build their vehicles from it, so a roster index means
// the same vehicle everywhere. Bodies are drawn from boxes, wedges and
// cylinders on top of the vehicle package's chassis. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

enum class BodyStyle { Sedan, Sports, Muscle, Suv, Pickup, Supercar };

struct RosterVehicle {
  std::string displayName;  // shown on the information panel
  BodyStyle style = BodyStyle::Sedan;
  VehicleTemplate design;   // chassis, mass, handling and body colour
  int price = 0;            // cash price in the garage (0: the gift)
};

// The roster, index 0 first. Pure data; the same on every call.
std::vector<RosterVehicle> VehicleRoster();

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
