#include "platform/vehicle.h"

namespace fr {

namespace {
const char* const kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
}

VehicleTemplate VehicleTemplate::Default() { return VehicleTemplate{}; }

Prefab VehicleTemplate::ToPrefab() const {
  VehicleTemplate spec = *this;
  return Prefab{spec.name, [spec](GameObject& go) {
                  auto& rb = go.AddComponent<Rigidbody>();
                  rb.SetMass(spec.mass);
                  rb.SetCenterOfMass({0.f, spec.centerOfMassHeight, 0.f});
                  rb.SetNeverSleeps(true);
                  rb.SetDrag(0.f);
                  rb.SetAngularDrag(0.05f);
                  // The body box starts a little below the suspension mounts, so a fully
                  // compressed wheel still keeps it off flat ground.
                  auto& body = go.AddComponent<BoxCollider>();
                  body.size = spec.bodySize;
                  const float bottom = spec.wheelRadius + spec.suspensionRestLength - 0.1f;
                  body.center = {0.f, bottom + spec.bodySize.y * 0.5f, 0.f};
                  body.friction = 0.4f;
                  for (int i = 0; i < 4; ++i) {
                    GameObject& wheel = go.scene().CreateObject(kWheelNames[i], &go.transform());
                    wheel.transform().SetLocalPosition({(i % 2 == 0 ? -0.5f : 0.5f) * spec.track, spec.wheelRadius,
                                                        (i < 2 ? 0.5f : -0.5f) * spec.wheelBase});
                  }
                  go.scene().CreateObject("All Audio Sources", &go.transform());
                  auto& controller = go.AddComponent<VehicleController>();
                  controller.spec = spec;
                  if (spec.addComponents) spec.addComponents(go);
                }};
}

VehicleController& SpawnVehicle(const VehicleTemplate& spec, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  GameObject& go = Instantiate(spec.ToPrefab(), position, rotation, parent);
  return *go.GetComponent<VehicleController>();
}

}  // namespace fr
