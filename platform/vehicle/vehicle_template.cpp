#include "platform/vehicle.h"

namespace fr {

namespace {
// Must match the names in vehicle_controller.cpp: PoseWheels skips a wheel it cannot find.
const char* const kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
}

VehicleTemplate VehicleTemplate::Default() { return VehicleTemplate{}; }

Prefab VehicleTemplate::ToPrefab() const {
  VehicleTemplate design = *this;
  return Prefab{design.name, [design](GameObject& go) {
                  auto& rb = go.AddComponent<Rigidbody>();
                  rb.SetMass(design.mass);
                  rb.SetCenterOfMass({0.f, design.centerOfMassHeight, 0.f});
                  rb.SetNeverSleeps(true);
                  rb.SetDrag(0.f);
                  rb.SetAngularDrag(0.05f);
                  // The body box starts a little below the suspension mounts, so a fully
                  // compressed wheel still keeps it off flat ground.
                  auto& body = go.AddComponent<BoxCollider>();
                  body.size = design.bodySize;
                  const float bottom = design.wheelRadius + design.suspensionRestLength - 0.1f;
                  body.center = {0.f, bottom + design.bodySize.y * 0.5f, 0.f};
                  // A hit throws the body back a little (the car surface's bounce of
                  // 0.3) and a glancing one slides along (its 0.4 with a wall's 0.6,
                  // a friction of 0.24): no dead stops.
                  body.SetSurface(Surface::Car);
                  for (int i = 0; i < 4; ++i) {
                    GameObject& wheel = go.scene().CreateObject(kWheelNames[i], &go.transform());
                    wheel.transform().SetLocalPosition({(i % 2 == 0 ? -0.5f : 0.5f) * design.track, design.wheelRadius,
                                                        (i < 2 ? 0.5f : -0.5f) * design.wheelBase});
                  }
                  go.scene().CreateObject("All Audio Sources", &go.transform());
                  auto& controller = go.AddComponent<VehicleController>();
                  controller.design = design;
                  go.AddComponent<TyreEffects>();
                  go.AddComponent<VehicleSounds>();
                  if (design.addComponents) design.addComponents(go);
                }};
}

VehicleController& SpawnVehicle(const VehicleTemplate& design, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  GameObject& go = Instantiate(design.ToPrefab(), position, rotation, parent);
  // Relies on the builder having added the controller.
  return *go.GetComponent<VehicleController>();
}

}  // namespace fr
