// The garage's orbit camera, on the OrbitCamera object: drag the view to turn
// round the car, scroll (or hold the middle button with Left Alt and Left
// Control and move up and down) to zoom; left alone for a moment it starts to
// circle the car by itself, speeding up smoothly. Every change is blended in
// a little each frame. The steps assume one frame per 0.02 s, as the game was
// tuned: speeds follow the frame rate. Main thread only; LateUpdate runs after
// the drag surface (Tarn_UIDrag) has handled this frame's pointer events.
#pragma once

#include "platform/engine.h"

namespace fr {

class CameraRotate : public Component {
 public:
  static constexpr float kStep = 0.02f;  // the fixed step per frame the speeds assume

  Ref<GameObject> targetObject;  // the point orbited; "Cam Target" is made when empty
  Vec3 targetOffset{0.f};        // subtracted from the target together with the distance vector
  float averageDistance = 5.f;   // starting distance, and where a made target goes
  float maxDistance = 20.f;
  float minDistance = 0.6f;
  float xSpeed = 200.f;  // yaw speed of dragging and auto-rotation
  float ySpeed = 200.f;  // pitch speed of dragging
  int yMinLimit = -80;   // pitch limits, degrees
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float panSpeed = 0.3f;      // kept for scenes that set it; no step pans
  float zoomDampening = 5.f;  // blend strength of rotation and distance
  float rotateOnOff = 1.f;    // idle delay before auto-rotation (in 0.02 steps); 0 or less: never
  bool isPressing = false;    // true while the drag surface is dragged (set by Tarn_UIDrag)
  // Vertical field of view, degrees, on screens as wide as widestAspect or
  // wider; a narrower screen widens it so the view keeps the same width (at
  // 4:3 the sides of the room stay in sight). 0: the camera's own is kept.
  float fieldOfView = 0.f;
  float widestAspect = 16.f / 9.f;

  // Takes the camera's current pose; runs at start and each time the camera is switched on.
  void Init();
  void OnEnable() override { Init(); }
  void Start() override { Init(); }
  void LateUpdate() override;

  // True when the pointer is over an interface element that takes pointer hits.
  static bool IsPointerOverUIObject();
  // The vertical field of view (degrees) that shows at ASPECT (width over
  // height) what FIELDOFVIEW shows at WIDESTASPECT, never narrower than it.
  static float FieldOfViewFor(float fieldOfView, float widestAspect, float aspect);
  // ANGLE brought into -360..360 once, then clamped to MIN..MAX.
  static float ClampAngle(float angle, float min, float max);
  void ResetTargetOffset() { targetOffset = Vec3{0.f}; }
  void ResetTargetBack() { targetOffset = Vec3{1.f, 0.f, 0.f}; }

  // The drag surface aims the camera (yaw, pitch in degrees) while it is
  // dragged; the camera blends there and stays there afterwards.
  void AimAt(float yawDegrees, float pitchDegrees);

  float xDeg() const { return xDeg_; }
  float yDeg() const { return yDeg_; }
  float currentDistance() const { return currentDistance_; }
  float desiredDistance() const { return desiredDistance_; }
  float idleSmooth() const { return idleSmooth_; }

 private:
  void Idle();
  void Drag();
  Vec3 TargetPosition() const;

  float xDeg_ = 0.f, yDeg_ = 0.f;
  float currentDistance_ = 0.f, desiredDistance_ = 0.f;
  Quat currentRotation_{1.f, 0.f, 0.f, 0.f}, desiredRotation_{1.f, 0.f, 0.f, 0.f}, rotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 position_{0.f};
  float idleTimer_ = 0.f, idleSmooth_ = 0.f;
  bool pressBeganOverUi_ = false;  // a press that starts on the interface never turns the view
};

// Linear blend of two rotations along the shorter way, normalised; T clamped to 0..1.
Quat LerpRotation(const Quat& from, const Quat& to, float t);

}  // namespace fr
