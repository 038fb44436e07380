/*
 * Places the driving camera in LateUpdate, either in a chase position behind the car or fixed to
 * its body, and circles a car with the showroom camera. PlayerCamera first settles orbit, shake,
 * keys and the smoothed speed share, because the two placing methods read them. The smoothed spot
 * stays in base_, apart from the shaken spot given to the transform. Clearing placed_ makes the
 * next chase placement jump instead of glide. The button and drag surface at the end only feed
 * CycleView and AddOrbit.
 */
#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

constexpr float kDegToRad = 0.017453292f;

// Turns a damping rate into the share of the gap to close this frame, independent of frame rate:
// two half steps leave the same gap as one full step. Damping 2 at dt 0.02 gives about 0.039;
// negative damping counts as 0 and moves nothing.
float Smooth(float damping, float dt) { return 1.f - std::exp(-std::max(damping, 0.f) * dt); }

// The explicit target wins while its reference still resolves. The result can be null, so callers
// check it.
VehicleController* Chosen(const Ref<VehicleController>& explicitTarget) {
  if (VehicleController* v = explicitTarget.Get()) return v;
  return VehicleRegistry::activePlayerVehicle();
}

Vec3 Flat(const Vec3& v) { return {v.x, 0.f, v.z}; }

}  // namespace

// ---------------------------------------------------------------- player camera

VehicleController* PlayerCamera::target() const { return Chosen(target_); }

void PlayerCamera::AddOrbit(float yawDegrees, float pitchDegrees) {
  // A NaN let in here would stay in the stored angles, since each later angle is worked out from
  // the last.
  if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
  orbitYaw_ = std::fmod(orbitYaw_ + yawDegrees, 360.f);
  orbitPitch_ = std::clamp(orbitPitch_ + pitchDegrees, -10.f, 45.f);
  // Restarts the wait before LateUpdate swings the orbit back.
  sinceDrag_ = 0.f;
}

void PlayerCamera::Shake(float strength) {
  // Jolts don't add up: a weaker one during a stronger one is dropped.
  if (!std::isfinite(strength) || strength <= shake_) return;
  shake_ = strength;
}

void PlayerCamera::SnapToTarget() {
  placed_ = false;
  Place(1.f);
}

DrivingView PlayerCamera::view() const {
  // A negative view_ means the stored choice has not been read yet, so the preference is looked up
  // on first use only.
  if (view_ < 0) {
    const int stored = PlayerPrefs::GetInt(kCameraViewKey, 0);
    view_ = stored >= 0 && stored < kDrivingViewCount ? stored : 0;  // an unknown number: the chase view
  }
  return static_cast<DrivingView>(view_);
}

void PlayerCamera::SetView(DrivingView v) {
  const int n = static_cast<int>(v);
  if (n < 0 || n >= kDrivingViewCount) return;
  view_ = n;
  PlayerPrefs::SetInt(kCameraViewKey, n);
  placed_ = false;  // a new view starts at its spot, not swinging there
}

void PlayerCamera::CycleView() {
  SetView(static_cast<DrivingView>((static_cast<int>(view()) + 1) % kDrivingViewCount));
}

// With 5 degrees already added, Widen(8) adds just 3 more, so calling it each frame doesn't pile
// up.
void PlayerCamera::Widen(float degrees) {
  Camera* cam = GetComponent<Camera>();
  if (!cam) return;
  // Only this camera's own share changes: what others set (the nitro) stays.
  cam->fieldOfView += degrees - fovWiden_;
  fovWiden_ = degrees;
}

// Gives back this camera's share of the field of view, which would otherwise stay on the Camera.
void PlayerCamera::OnDisable() { Widen(0.f); }

void PlayerCamera::PlaceOnCar(const VehicleController& v) {
  const VehicleTemplate& d = v.design;
  const float bodyBottom = d.wheelRadius + d.suspensionRestLength - 0.1f;
  const bool bonnet = view() == DrivingView::Bonnet;
  // On the bonnet just ahead of the windscreen, or low at the bumper; at the
  // rear bumper when looking back.
  const float z = bonnet ? d.bodySize.z * 0.18f : d.bodySize.z * 0.5f + 0.05f;
  const float y = bonnet ? bodyBottom + d.bodySize.y + 0.25f : bodyBottom + d.bodySize.y * 0.35f;
  const Transform& car = v.transform();
  Quat rot = car.rotation();
  // Multiplying on the right turns about the car's own up axis, so the rear view keeps the car's
  // tilt.
  if (lookBack_) rot = rot * glm::angleAxis(3.14159265f, kUp);
  const Vec3 pos = car.TransformPoint({0.f, y, lookBack_ ? -z : z});
  base_ = pos;
  // The three sine rates differ so the axes don't swing in step. Here the jolt is cut to 0.3 of
  // the chase view's and has no part along the view.
  const Vec3 jolt = Vec3{std::sin(shakeClock_ * 71.f), std::sin(shakeClock_ * 53.f + 1.f) * 0.7f, 0.f} * shake_ * 0.3f;
  transform().SetPositionAndRotation(pos + rot * jolt, rot);
  heading_ = Flat(car.forward());
  if (glm::length(heading_) > 1e-3f) heading_ = glm::normalize(heading_);
  placed_ = true;
}

// Chase placement, where t is the share of the turn to make now. The tiny nudge added to the
// blended heading keeps normalize from getting a zero vector when old and new headings are exactly
// opposite and t is one half.
void PlayerCamera::Place(float t) {
  VehicleController* v = target();
  if (!v) return;
  const Transform& car = v->transform();
  // Only the level part of the nose counts, so pitch and roll don't swing the camera. A car
  // standing on its nose has no usable level part, and the last heading is kept.
  Vec3 nose = Flat(car.forward());
  if (glm::length(nose) > 1e-3f)
    nose = glm::normalize(nose);
  else
    nose = heading_;
  // Turn toward the car's heading smoothly; follow the motion when reversing fast.
  if (!placed_)
    heading_ = nose;
  else
    heading_ = glm::normalize(glm::mix(heading_, nose, std::clamp(t, 0.f, 1.f)) + Vec3(1e-6f, 0.f, 0.f));
  const Quat orbit = glm::angleAxis((orbitYaw_ + (lookBack_ ? 180.f : 0.f)) * kDegToRad, kUp);
  const Vec3 back = orbit * -heading_;
  const bool far = view() == DrivingView::FarChase;
  // With distance 6, a pull-back of 2 and half the speed share, the far view sits 6 * 1.6 + 2 *
  // 0.5 = 10.6 away.
  const float dist = distance * (far ? 1.6f : 1.f) + maxSpeedPullBack * speedShare_;
  const float h = height * (far ? 1.45f : 1.f) + dist * std::sin(orbitPitch_ * kDegToRad);
  const Vec3 focus = car.position() + kUp * lookHeight;
  const Vec3 wanted = car.position() + back * dist + kUp * h;
  Transform& self = transform();
  // Blends from base_, not from the transform, so last frame's jolt is not fed into the path. The
  // place closes its gap 1.5 times as fast as the heading, capped at 1.
  const Vec3 pos = placed_ ? glm::mix(base_, wanted, std::clamp(t * 1.5f, 0.f, 1.f)) : wanted;
  base_ = pos;
  // A jolt shakes the view about the smoothed place, never the place itself.
  const Vec3 jolt = Vec3{std::sin(shakeClock_ * 71.f), std::sin(shakeClock_ * 53.f + 1.f) * 0.7f,
                         std::sin(shakeClock_ * 61.f + 2.f)} *
                    shake_;
  self.SetPosition(pos + jolt);
  if (glm::length(focus - pos) > 1e-3f) self.LookAt(focus);
  placed_ = true;
}

void PlayerCamera::LateUpdate() {
  const float dt = Time::deltaTime();
  sinceDrag_ += Time::unscaledDeltaTime();
  if (sinceDrag_ > orbitReturnDelay) {
    const float step = orbitReturnSpeed * Time::unscaledDeltaTime();
    // Brings the yaw into -180..180 so the return takes the short way: 350 becomes -10 and turns
    // back 10 degrees, not 350.
    float yaw = std::remainder(orbitYaw_, 360.f);
    // The max and min stop the step at zero, so the angle can't swing past it and back.
    yaw = yaw > 0.f ? std::max(0.f, yaw - step) : std::min(0.f, yaw + step);
    orbitYaw_ = yaw;
    orbitPitch_ = orbitPitch_ > 0.f ? std::max(0.f, orbitPitch_ - step) : std::min(0.f, orbitPitch_ + step);
  }
  if (shake_ > 1e-3f) {
    shakeClock_ += Time::unscaledDeltaTime();
    // About 5% of a jolt is left after half a second (e^-3), whatever the frame rate.
    shake_ *= std::exp(-6.f * Time::unscaledDeltaTime());
  } else {
    shake_ = 0.f;
  }
  if (Input::GetKeyDown(kCycleKey)) CycleView();
  lookBack_ = Input::GetKey(kLookBackKey);
  const VehicleController* v = target();
  const float kmh = v ? v->speed() : 0.f;
  // Eased toward speed / fullSpeedKmh, limited to 0..1, so pull-back and widening don't jump with
  // the speed. The floor of 1 avoids dividing by zero.
  speedShare_ += (std::clamp(kmh / std::max(fullSpeedKmh, 1.f), 0.f, 1.f) - speedShare_) * Smooth(2.f, dt);
  const bool onCar = view() == DrivingView::Bonnet || view() == DrivingView::Bumper;
  Widen(maxSpeedWiden * speedShare_ * (onCar ? 0.6f : 1.f));
  if (v && onCar)
    PlaceOnCar(*v);
  else
    Place(Smooth(rotationDamping, dt));
}

// ---------------------------------------------------------------- showroom camera

VehicleController* ShowroomCamera::target() const { return Chosen(target_); }

void ShowroomCamera::LateUpdate() {
  VehicleController* v = target();
  if (!v) return;
  // Unscaled time keeps the camera circling when the time scale is 0.
  yaw = std::fmod(yaw + degreesPerSecond * Time::unscaledDeltaTime(), 360.f);
  const Vec3 centre = v->transform().position();
  const Vec3 offset = glm::angleAxis(yaw * kDegToRad, kUp) * Vec3(0.f, 0.f, -distance);
  transform().SetPosition(centre + offset + kUp * height);
  transform().LookAt(centre + kUp * lookHeight);
}

// ---------------------------------------------------------------- drag surface

void CameraViewButton::Cycle() {
  PlayerCamera* cam = playerCamera.Get();
  // The scene is searched only when the stored reference is empty or its camera is gone; the find
  // is then kept.
  if (!cam) {
    cam = FindObjectOfType<PlayerCamera>();
    playerCamera = Ref<PlayerCamera>(cam);
  }
  if (cam) cam->CycleView();
}

void CameraDragSurface::Update() {
  const HoldButton* area = gameObject().GetComponent<HoldButton>();
  if (!area || !area->held()) return;
  PlayerCamera* cam = playerCamera.Get();
  if (!cam) {
    cam = FindObjectOfType<PlayerCamera>();
    playerCamera = Ref<PlayerCamera>(cam);
  }
  if (!cam) return;
  // Vertical movement counts half and with its sign turned: at 0.2 degrees per pixel, 100 on both
  // axes gives 20 of yaw and -10 of pitch.
  cam->AddOrbit(Input::GetAxis("Mouse X") * degreesPerPixel, -Input::GetAxis("Mouse Y") * degreesPerPixel * 0.5f);
}

}  // namespace fr
