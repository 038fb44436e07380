/*
 * Gives static access to the driving settings and the player's current vehicle, both held in the
 * VehiclePackageState of the current PhysicsSystem. Without a PhysicsSystem the getters return the
 * struct's defaults and the setters drop the value. VehicleController reads the handling mode,
 * steering source and tilt values during its fixed step, so a change takes effect from the next
 * one.
 */
#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/vehicle/package_state.h"

namespace fr {

using detail::VehicleState;

HandlingMode VehicleSettings::handlingMode() {
  auto* s = VehicleState();
  return s ? s->handlingMode : HandlingMode::Normal;
}

void VehicleSettings::SetHandlingMode(HandlingMode mode) {
  if (auto* s = VehicleState()) s->handlingMode = mode;
}

SteeringInput VehicleSettings::steeringInput() {
  auto* s = VehicleState();
  return s ? s->steeringInput : SteeringInput::Buttons;
}

void VehicleSettings::SetSteeringInput(SteeringInput input) {
  const int v = static_cast<int>(input);
  if (v < 0 || v > 2) {
    Log::Warning("Steering input " + std::to_string(v) + " is none of 0 buttons, 1 wheel, 2 tilt; kept");
    return;
  }
  if (auto* s = VehicleState()) s->steeringInput = input;
}

float VehicleSettings::tiltSensitivity() {
  auto* s = VehicleState();
  return s ? s->tiltSensitivity : 1.f;
}

void VehicleSettings::SetTiltSensitivity(float value) {
  // std::clamp lets NaN through, so non-finite values are turned away first and the old
  // sensitivity stays.
  if (!std::isfinite(value)) return;
  if (auto* s = VehicleState()) s->tiltSensitivity = std::clamp(value, 0.f, 5.f);
}

float VehicleSettings::deviceTilt() {
  if (const std::optional<float> sensor = Input::tilt()) return *sensor;
  const float width = static_cast<float>(Screen::width());
  if (!(width > 0.f) || !Input::mousePositionKnown()) return 0.f;
  // Without a sensor the pointer stands in: on a screen 800 pixels wide, x = 600 gives 0.5 and the
  // middle gives 0.
  return std::clamp(Input::mousePosition().x / width * 2.f - 1.f, -1.f, 1.f);
}

bool VehicleSettings::tiltFromPointer() { return !Input::tilt().has_value(); }

VehicleController* VehicleRegistry::activePlayerVehicle() {
  auto* s = VehicleState();
  return s ? s->activePlayer.Get() : nullptr;
}

// Leaves playerRegistered as it was, unlike the register and deregister calls.
void VehicleRegistry::SetActivePlayerVehicle(VehicleController* vehicle) {
  if (auto* s = VehicleState()) s->activePlayer = Ref<VehicleController>(vehicle);
}

void VehicleRegistry::RegisterPlayerVehicle(VehicleController& vehicle) {
  if (auto* s = VehicleState()) {
    s->activePlayer = Ref<VehicleController>(&vehicle);
    s->playerRegistered = true;
  }
}

void VehicleRegistry::DeRegisterPlayerVehicle() {
  if (auto* s = VehicleState()) {
    s->activePlayer.Reset();
    s->playerRegistered = false;
  }
}

}  // namespace fr
