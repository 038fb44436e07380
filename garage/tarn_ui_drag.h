// The orbit rig's drag surface (on an interface element with a DragArea):
// while the player drags on it, it turns the orbit camera RotationCamera, and
// tells the camera's CameraRotate where it aims, so the camera stays there
// when the drag ends instead of swinging back. Main thread only; drag events
// arrive during the frame's input handling, before the camera's LateUpdate.
#pragma once

#include "platform/engine.h"

namespace fr {

class CameraRotate;

class Tarn_UIDrag : public Component {
 public:
  float xSpeed = 200.f;  // degrees per pixel of drag, times 0.02
  float ySpeed = 200.f;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  float zoomDampening = 5.f;
  Ref<GameObject> RotationCamera;  // carries the CameraRotate it turns

  void Start() override;
  // A drag event: the pointer moved by DELTA window pixels.
  void OnDrag(Vec2 delta);
  void OnEndDrag();

  float xDeg() const { return xDeg_; }
  float yDeg() const { return yDeg_; }

  static float ClampAngle(float angle, float min, float max);

 private:
  CameraRotate* Orbit();
  float xDeg_ = 0.f, yDeg_ = 0.f;
  Quat currentRotation_{1.f, 0.f, 0.f, 0.f}, desiredRotation_{1.f, 0.f, 0.f, 0.f}, rotation_{1.f, 0.f, 0.f, 0.f};
  float idleTimer_ = 0.f, idleSmooth_ = 0.f;
  bool dragging_ = false;  // a drag is under way (its first event takes the camera's angles)
  Ref<CameraRotate> orbit_;
};

}  // namespace fr
