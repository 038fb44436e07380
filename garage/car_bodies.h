// The drawn bodies of the roster's six styles, each its own silhouette
// (a three-box saloon, a fastback coupe, a long-bonnet muscle car, a tall
// SUV, a pickup with its bed, a low wedge of a hyper GT), lofted from a
// profile fitted to its chassis, with the style's own extras (wings, scoop,
// roof rails, spare wheel, bed walls). Built once per vehicle; main thread.
#pragma once

#include <cstddef>

#include "garage/vehicle_roster.h"
#include "platform/render.h"

namespace fr {

struct CarModel {
  CarShape shape;
  CarBodyMeshes body;  // the style's extras merged in
  WheelMeshes wheel;   // one wheel; the car draws it four times
};

// Everything a roster car draws, wheels four times over and the vinyl's
// stripes included, stays within this many vertices (about 4,000 today; the
// player's car is in every frame, drawn in software on the phones' budget).
inline constexpr size_t kCarVertexBudget = 6000;

CarModel BuildCarModel(BodyStyle style, const VehicleTemplate& design);
// Its vertices with the four wheels.
size_t VertexCount(const CarModel& model);

}  // namespace fr
