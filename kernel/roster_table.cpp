/*
 * Builds the vehicle list afresh on each call and turns a design into shares for display. An entry
 * starts from the template defaults, Chassis overwrites the values given per car, and some designs
 * then adjust wheels and suspension before they are pushed. The push order is the roster index
 * that a stored choice refers to, so reordering entries would make it point at another car.
 */
#include "kernel/roster_table.h"

#include <algorithm>

namespace fr {

namespace {

VehicleTemplate Chassis(std::string name, Vec3 body, Color colour, float mass, float kw, float top, float grip,
                        DriveType drive) {
  VehicleTemplate t = VehicleTemplate::Default();
  t.name = std::move(name);
  t.bodySize = body;
  t.bodyColor = colour;
  t.mass = mass;
  t.enginePowerKw = kw;
  t.topSpeedKmh = top;
  t.grip = grip;
  t.drive = drive;
  // Wheel base and track follow from the body: the sedan's 4.6 length and 1.8 width give 2.76 and
  // 1.5.
  t.wheelBase = body.z * 0.6f;
  t.track = body.x - 0.3f;
  return t;
}

}  // namespace

std::vector<RosterVehicle> VehicleRoster() {
  std::vector<RosterVehicle> r;
  r.push_back({"City Sedan", BodyStyle::Sedan,
               Chassis("Sedan", {1.8f, 0.7f, 4.6f}, {0.16f, 0.36f, 0.72f, 1.f}, 1350.f, 120.f, 205.f, 1.0f,
                       DriveType::FrontWheel),
               0, 0});
  r.push_back({"Sports Coupe", BodyStyle::Sports,
               Chassis("Sports", {1.85f, 0.6f, 4.3f}, {0.85f, 0.08f, 0.08f, 1.f}, 1250.f, 230.f, 265.f, 1.1f,
                       DriveType::RearWheel),
               9000, 10});
  r.push_back({"Muscle V8", BodyStyle::Muscle,
               Chassis("Muscle", {1.95f, 0.75f, 4.8f}, {0.95f, 0.45f, 0.05f, 1.f}, 1650.f, 290.f, 250.f, 0.9f,
                       DriveType::RearWheel),
               14000, 15});
  {
    // A named copy, because Chassis takes no wheel or suspension values; fields not set here keep
    // the defaults.
    VehicleTemplate suv =
        Chassis("SUV", {1.95f, 1.0f, 4.7f}, {0.14f, 0.32f, 0.2f, 1.f}, 2100.f, 210.f, 215.f, 1.0f, DriveType::AllWheel);
    suv.wheelRadius = 0.42f;
    suv.suspensionRestLength = 0.36f;
    suv.suspensionTravel = 0.26f;
    suv.centerOfMassHeight = 0.6f;
    r.push_back({"Trail SUV", BodyStyle::Suv, suv, 18000, 20});
  }
  {
    VehicleTemplate pickup = Chassis("Pickup", {2.0f, 0.95f, 5.3f}, {0.92f, 0.92f, 0.9f, 1.f}, 2050.f, 200.f, 200.f,
                                     0.95f, DriveType::AllWheel);
    pickup.wheelRadius = 0.4f;
    pickup.suspensionRestLength = 0.34f;
    pickup.suspensionTravel = 0.24f;
    pickup.centerOfMassHeight = 0.58f;
    r.push_back({"Ranch Pickup", BodyStyle::Pickup, pickup, 22000, 25});
  }
  {
    VehicleTemplate super = Chassis("Supercar", {2.0f, 0.5f, 4.5f}, {0.98f, 0.82f, 0.05f, 1.f}, 1380.f, 460.f, 335.f,
                                    1.2f, DriveType::AllWheel);
    super.wheelRadius = 0.35f;
    super.suspensionRestLength = 0.24f;
    super.suspensionTravel = 0.14f;
    super.centerOfMassHeight = 0.38f;
    super.maxDriveForceN = 11000.f;
    r.push_back({"Hyper GT", BodyStyle::Supercar, super, 32000, 40});
  }
  return r;
}

VehicleRatings RatingsOf(const VehicleTemplate& d) {
  // Clamped, so a weak value still shows as 0.08 and one above best reads as full.
  auto share = [](float v, float best) { return std::clamp(v / best, 0.08f, 1.f); };
  VehicleRatings r;
  r.speed = share(d.topSpeedKmh, 340.f);
  // Mass is in kilograms: the sedan's 120 kW over 1.35 tonnes is 88.9, a share of about 0.26.
  r.acceleration = share(d.enginePowerKw / (d.mass / 1000.f), 340.f);
  // 1200 kg is neutral and each 300 kg above it takes a tenth off the grip: the SUV's 2100 kg
  // gives 0.7 / 1.2, about 0.58.
  r.handling = share(d.grip * (1.f - (d.mass - 1200.f) / 3000.f), 1.2f);
  return r;
}

const char* DriveLabel(DriveType drive) {
  switch (drive) {
    case DriveType::FrontWheel: return "FWD";
    case DriveType::RearWheel: return "RWD";
    case DriveType::AllWheel: return "AWD";
  }
  return "";
}

}  // namespace fr
