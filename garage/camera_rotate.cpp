/*
 * Orbits a camera around a target object. Init takes the starting angles from the camera and
 * creates a target when none is set. Each LateUpdate then zooms by keys, idles or drags; the last
 * two ease the rotation towards the yaw and pitch goals. After that the distance is eased and the
 * camera placed behind the target along its view direction.
 */
#include "garage/camera_rotate.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace fr {

namespace {

// The unsigned angle between two directions, in degrees.
float AngleBetween(const Vec3& a, const Vec3& b) {
  const float d = glm::dot(glm::normalize(a), glm::normalize(b));
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp.
  return glm::degrees(std::acos(std::clamp(d, -1.f, 1.f)));
}

}  // namespace

Quat LerpRotation(const Quat& from, const Quat& to, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping the sign here makes the blend
  // take the shorter way round.
  const Quat target = glm::dot(from, to) < 0.f ? -to : to;
  return glm::normalize(Quat{from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                             from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t});
}

// Widens the vertical angle on narrow screens to keep the horizontal view of widestAspect. With 60
// degrees and a widest aspect of 2, an aspect of 1 gives tan 30 x 2 = 1.155 and so about 98
// degrees. The result is capped at 120; aspects that are not positive leave the angle unchanged.
float CameraRotate::FieldOfViewFor(float fieldOfView, float widestAspect, float aspect) {
  if (!(aspect > 0.f) || !(widestAspect > 0.f) || aspect >= widestAspect) return fieldOfView;
  const float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f) * widestAspect;
  return std::min(glm::degrees(2.f * std::atan(halfWidth / aspect)), 120.f);
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
  // At most one turn is taken off before the clamp: 370 becomes 10.
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return std::clamp(angle, min, max);
}

bool CameraRotate::IsPointerOverUIObject() { return !EventSystem::RaycastAll(Input::mousePosition()).empty(); }

Vec3 CameraRotate::TargetPosition() const {
  const GameObject* t = targetObject.Get();
  return t ? t->transform().position() : Vec3{0.f};
}

void CameraRotate::Init() {
  Transform& cam = transform();
  if (!targetObject.Get()) {
    GameObject& target = GameObject::Create("Cam Target");
    target.transform().SetPosition(cam.position() + cam.forward() * averageDistance);
    targetObject = Ref<GameObject>(target);
  }
  currentDistance_ = desiredDistance_ = averageDistance;
  position_ = cam.position();
  rotation_ = currentRotation_ = desiredRotation_ = cam.rotation();
  xDeg_ = AngleBetween(kRight, cam.right());
  yDeg_ = AngleBetween(kUp, cam.up());
  // Only computed here; the camera itself moves in the next LateUpdate.
  position_ = TargetPosition() - (rotation_ * kForward * currentDistance_ + targetOffset);
}

// Sets only the goal angles; Idle or Drag clamps the pitch and eases the camera there over later
// frames.
void CameraRotate::AimAt(float yawDegrees, float pitchDegrees) {
  xDeg_ = yawDegrees;
  yDeg_ = pitchDegrees;
}

void CameraRotate::LateUpdate() {
  Transform& cam = transform();
  // Remembers where the press began, so a drag that started on a control does not turn the camera
  // after sliding off it.
  if (Input::GetMouseButtonDown(0)) pressBeganOverUi_ = IsPointerOverUIObject();
  const bool pressing = Input::GetMouseButton(0);
  if (!pressing) pressBeganOverUi_ = false;

  if (Input::GetMouseButton(2) && Input::GetKey(KeyCode::LeftAlt) && Input::GetKey(KeyCode::LeftControl)) {
    // Scaled by the distance, so zooming is finer close up and coarser far out.
    desiredDistance_ +=
        std::abs(desiredDistance_) * (Input::GetAxis("Mouse Y") * -kStep * static_cast<float>(zoomSpeed) * 0.125f);
  } else if (!pressing || pressBeganOverUi_ || IsPointerOverUIObject()) {
    Idle();
  } else {
    Drag();
  }

  desiredDistance_ -=
      Input::GetAxis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomSpeed) * std::abs(desiredDistance_);
  // Only the goal is clamped, after both zoom inputs; the distance in use follows it gradually.
  desiredDistance_ = std::clamp(desiredDistance_, minDistance, maxDistance);
  currentDistance_ = Lerp(currentDistance_, desiredDistance_, Clamp01(zoomDampening * kStep));

  // Must follow Idle and Drag, because it uses the rotation they have just set.
  position_ = TargetPosition() - (rotation_ * kForward * currentDistance_ + targetOffset);
  cam.SetPosition(position_);

  if (fieldOfView > 0.f) {
    if (Camera* c = GetComponent<Camera>()) {
      // The lower bound of 1 prevents a division by a zero height.
      const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
      c->fieldOfView = FieldOfViewFor(fieldOfView, widestAspect, aspect);
    }
  }
}

void CameraRotate::Idle() {
  Transform& cam = transform();
  if (isPressing) {
    // The drag surface aims the camera (AimAt): no turning by itself meanwhile.
    idleTimer_ = 0.f;
    idleSmooth_ = 0.f;
  } else {
    idleTimer_ += kStep;
    // A rotateOnOff of 0 or less switches the self-turning off.
    if (idleTimer_ > rotateOnOff && rotateOnOff > 0.f) {
      // The added kStep gets the speed off zero, where purely proportional growth would stay; it
      // levels off at 1.
      idleSmooth_ = std::clamp(idleSmooth_ + (idleSmooth_ + kStep) * 0.005f, 0.f, 1.f);
      xDeg_ += idleSmooth_ * xSpeed * 0.001f;
    }
  }
  yDeg_ = ClampAngle(yDeg_, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  desiredRotation_ = QuatFromEuler({yDeg_, xDeg_, 0.f});
  currentRotation_ = cam.rotation();
  rotation_ = LerpRotation(currentRotation_, desiredRotation_, zoomDampening * kStep * 2.f);
  cam.SetRotation(rotation_);
}

void CameraRotate::Drag() {
  Transform& cam = transform();
  xDeg_ += Input::GetAxis("Mouse X") * xSpeed * kStep;
  yDeg_ -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
  yDeg_ = ClampAngle(yDeg_, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  desiredRotation_ = QuatFromEuler({yDeg_, xDeg_, 0.f});
  currentRotation_ = cam.rotation();
  rotation_ = LerpRotation(currentRotation_, desiredRotation_, zoomDampening * kStep);
  cam.SetRotation(rotation_);
  // Restarts the idle wait, so self-turning later builds up from rest again.
  idleTimer_ = 0.f;
  idleSmooth_ = 0.f;
}

}  // namespace fr
