// Package-wide vehicle state, kept by the engine's PhysicsSystem so that each
// engine (each test) starts from the defaults. Private to platform/.
#pragma once

#include "platform/vehicle.h"

namespace fr::detail {

struct VehiclePackageState {
  HandlingMode handlingMode = HandlingMode::Normal;
  SteeringInput steeringInput = SteeringInput::Buttons;
  float tiltSensitivity = 1.f;
  Ref<VehicleController> activePlayer;
  bool playerRegistered = false;
  float soundVolume = 1.f;
};

// The state of the current engine, or nullptr without a PhysicsSystem.
inline VehiclePackageState* VehicleState() {
  PhysicsSystem* sys = PhysicsSystem::Current();
  return sys ? &sys->PackageState<VehiclePackageState>() : nullptr;
}

}  // namespace fr::detail
