// The parts of a roster vehicle's body that the missions switch: implemented
// by the body holder (CarBodyHolder) on each vehicle and found on it with
// GetComponent<VehicleBody>(). Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class VehicleBody {
 public:
  virtual ~VehicleBody() = default;

  // The nitro trails, on while nitro burns; nullptr when the body has none.
  virtual GameObject* NitroTrails() const = 0;
  // The speed-camera photo camera, on only while the photo is up; nullptr when none.
  virtual GameObject* PhotoCamera() const = 0;
  // Brake lights glow while ON.
  virtual void SetBrakeLights(bool on) = 0;
};

}  // namespace fr
