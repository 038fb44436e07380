// The orbit camera that shows the car, the chase camera of the test drive
// and the scene's ear.
#include "garage/camera_rotate.h"
#include "platform/audio.h"
#include "platform/vehicle.h"
#include "scenes/garage/builders.h"

namespace fr::garage {

void BuildCameras(const GarageLook& look, GarageWorld& world) {
  (void)look;
  // The orbit starts low at the car's front quarter, 8 m out, and makes its
  // own target ("Cam Target") that far ahead, at the car's middle.
  const Vec3 carMiddle{0.f, 0.8f, 0.f};
  const float distance = 8.f;
  const Quat view = QuatFromEuler({11.f, 38.f, 0.f});
  GameObject& orbit = GameObject::Create("OrbitCamera");
  orbit.SetTag("MainCamera");
  orbit.transform().SetPositionAndRotation(carMiddle - view * kForward * distance, view);
  auto& cam = orbit.AddComponent<Camera>();
  cam.fieldOfView = 60.f;
  cam.nearClipPlane = 0.2f;
  cam.farClipPlane = 900.f;
  auto& rotate = orbit.AddComponent<CameraRotate>();
  rotate.averageDistance = distance;
  rotate.minDistance = 4.6f;
  rotate.maxDistance = 10.5f;  // inside the hall whichever way it looks
  rotate.yMinLimit = 2;        // never below the floor
  rotate.yMaxLimit = 55;
  rotate.fieldOfView = cam.fieldOfView;  // at 4:3 too the sign and the car are seen whole
  world.orbitCamera = Ref<GameObject>(orbit);

  GameObject& chase = GameObject::Create("Main Camera");
  chase.SetTag("MainCamera");
  chase.transform().SetPosition({0.f, 3.f, -30.f});
  auto& chaseView = chase.AddComponent<Camera>();
  chaseView.farClipPlane = 900.f;
  chaseView.depth = 1.f;
  chaseView.SetEnabled(false);
  chase.AddComponent<PlayerCamera>().SetEnabled(false);
  world.chaseCamera = Ref<GameObject>(chase);

  GameObject::Create("Audio Listener").AddComponent<AudioListener>();
}

}  // namespace fr::garage
