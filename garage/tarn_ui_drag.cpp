/*
 * Turns pointer movement into yaw and pitch for an orbit camera and eases its rotation toward
 * them. The first event of a drag takes its starting angles from CameraRotate, later ones add to
 * them, and each passes the clamped result back. OnEndDrag releases the press, so the next drag
 * reads the angles anew.
 */
#include "garage/tarn_ui_drag.h"

#include "garage/camera_rotate.h"

namespace fr {

float Tarn_UIDrag::ClampAngle(float angle, float min, float max) { return CameraRotate::ClampAngle(angle, min, max); }

void Tarn_UIDrag::Start() { Orbit(); }

CameraRotate* Tarn_UIDrag::Orbit() {
  // The component is cached once found; while it is missing, each call looks again.
  if (CameraRotate* o = orbit_.Get()) return o;
  if (GameObject* cam = RotationCamera.Get()) orbit_ = Ref<CameraRotate>(cam->GetComponent<CameraRotate>());
  return orbit_.Get();
}

void Tarn_UIDrag::OnDrag(Vec2 delta) {
  GameObject* cam = RotationCamera.Get();
  if (!cam) return;
  CameraRotate* orbit = Orbit();
  if (!dragging_) {
    // A new drag carries on from where the orbit camera looks now.
    dragging_ = true;
    if (orbit) {
      xDeg_ = orbit->xDeg();
      yDeg_ = orbit->yDeg();
    }
  }
  // At the default speed of 200, one pixel is 200 * 0.02 = 4 degrees, so 10 pixels add 40 degrees
  // of yaw.
  xDeg_ += delta.x * xSpeed * 0.02f;
  yDeg_ += delta.y * ySpeed * -0.02f;
  desiredRotation_ = QuatFromEuler({yDeg_, xDeg_, 0.f});
  currentRotation_ = cam->transform().rotation();
  // The default zoomDampening gives a factor of 5 * 0.02 = 0.1, applied per drag event and not per
  // second.
  rotation_ = LerpRotation(currentRotation_, desiredRotation_, zoomDampening * 0.02f);
  cam->transform().SetRotation(rotation_);
  idleTimer_ = idleSmooth_ = 0.f;
  // Clamped after this event's orientation: the limit holds from the next event on.
  yDeg_ = ClampAngle(yDeg_, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  if (orbit) {
    orbit->isPressing = true;
    orbit->AimAt(xDeg_, yDeg_);
  }
}

void Tarn_UIDrag::OnEndDrag() {
  dragging_ = false;
  if (CameraRotate* orbit = Orbit()) orbit->isPressing = false;
}

}  // namespace fr
