// The nitro of a vehicle: while IsNosRun, the exhaust flame (AfterBurner) and
// the nitro trails of the vehicle's CarBodyHolder show, the body is pushed
// forward (below maxVelocity) and the camera's view widens towards MaxFOV;
// otherwise the flame and trails go and the view narrows back to minFOV. One
// per vehicle.
// Main thread only; acts in physics steps.
#pragma once

#include "platform/engine.h"

namespace fr {

class Camera;
class VehicleLink;

class NosHolder : public Component {
 public:
  float value = 10.f;           // forward acceleration, m/s^2, whatever the mass
  float maxVelocity = 50.f;     // no thrust at or above this body speed, m/s
  float CameraFovSpeed = 10.f;  // degrees per second
  float minFOV = 60.f;
  float MaxFOV = 75.f;
  Ref<GameObject> AfterBurner;
  Ref<Camera> mainCam;
  bool IsNosRun = false;
  Ref<VehicleLink> m_rigidbody;  // the vehicle's body, through its link

  void Start() override;  // body and camera lookup
  void FixedUpdate() override;

 private:
  void ShowFlames(bool on);
};

}  // namespace fr
