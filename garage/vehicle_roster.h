// The one vehicle roster of the game, in roster order; the garage and the
// gameplay scene both build their vehicles from it, so a roster index means
// the same vehicle everywhere. Bodies are drawn by garage/car_bodies on top
// of the vehicle package's chassis. Main thread only.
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

// Prices: the nine missions pay 39,500 in all and the world holds 33
// diamonds a visit, so the second car takes three or four missions, the
// supercar most of them (or a few diamond hunts). The first car is the gift of
// the first garage visit, so it has no price.
struct RosterVehicle {
  std::string displayName;  // shown on the information panel
  BodyStyle style = BodyStyle::Sedan;
  VehicleTemplate design;  // chassis, mass, handling and body colour
  int price = 0;           // cash price (0: the gift)
  int diamondPrice = 0;    // the same car for diamonds
};

// The roster, index 0 first. Pure data; the same on every call.
std::vector<RosterVehicle> VehicleRoster();

// How a vehicle compares with the rest of the roster, each 0..1, for the
// information panels' bars: top speed, pull (power per tonne) and handling
// (grip, less for heavy cars).
struct VehicleRatings {
  float speed = 0.f;
  float acceleration = 0.f;
  float handling = 0.f;
};
VehicleRatings RatingsOf(const VehicleTemplate& design);
// "FWD", "RWD" or "AWD".
const char* DriveLabel(DriveType drive);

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
