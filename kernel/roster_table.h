// The one vehicle roster of the game, in roster order; the garage and the
// gameplay scene both build their vehicles from it (garage/vehicle_roster.h),
// so a roster index means the same vehicle everywhere. Pure data.
#pragma once

#include <string>
#include <vector>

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

}  // namespace fr
