#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

constexpr float kDegToRad = 0.017453292f;

float Smooth(float damping, float dt) { return 1.f - std::exp(-std::max(damping, 0.f) * dt); }

VehicleController* Chosen(const Ref<VehicleController>& explicitTarget) {
  if (VehicleController* v = explicitTarget.Get()) return v;
  return VehicleRegistry::activePlayerVehicle();
}

Vec3 Flat(const Vec3& v) { return {v.x, 0.f, v.z}; }

}  // namespace

// ---------------------------------------------------------------- player camera

VehicleController* PlayerCamera::target() const { return Chosen(target_); }

void PlayerCamera::AddOrbit(float yawDegrees, float pitchDegrees) {
  if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
  orbitYaw_ = std::fmod(orbitYaw_ + yawDegrees, 360.f);
  orbitPitch_ = std::clamp(orbitPitch_ + pitchDegrees, -10.f, 45.f);
  sinceDrag_ = 0.f;
}

void PlayerCamera::Shake(float strength) {
  if (!std::isfinite(strength) || strength <= shake_) return;
  shake_ = strength;
}

void PlayerCamera::SnapToTarget() {
  placed_ = false;
  Place(1.f);
}

void PlayerCamera::Place(float t) {
  VehicleController* v = target();
  if (!v) return;
  const Transform& car = v->transform();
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
  const Quat orbit = glm::angleAxis(orbitYaw_ * kDegToRad, kUp);
  const Vec3 back = orbit * -heading_;
  const float h = height + distance * std::sin(orbitPitch_ * kDegToRad);
  const Vec3 focus = car.position() + kUp * lookHeight;
  const Vec3 wanted = car.position() + back * distance + kUp * h;
  Transform& self = transform();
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
    float yaw = std::remainder(orbitYaw_, 360.f);
    yaw = yaw > 0.f ? std::max(0.f, yaw - step) : std::min(0.f, yaw + step);
    orbitYaw_ = yaw;
    orbitPitch_ = orbitPitch_ > 0.f ? std::max(0.f, orbitPitch_ - step) : std::min(0.f, orbitPitch_ + step);
  }
  if (shake_ > 1e-3f) {
    shakeClock_ += Time::unscaledDeltaTime();
    shake_ *= std::exp(-6.f * Time::unscaledDeltaTime());
  } else {
    shake_ = 0.f;
  }
  Place(Smooth(rotationDamping, dt));
}

// ---------------------------------------------------------------- showroom camera

VehicleController* ShowroomCamera::target() const { return Chosen(target_); }

void ShowroomCamera::LateUpdate() {
  VehicleController* v = target();
  if (!v) return;
  yaw = std::fmod(yaw + degreesPerSecond * Time::unscaledDeltaTime(), 360.f);
  const Vec3 centre = v->transform().position();
  const Vec3 offset = glm::angleAxis(yaw * kDegToRad, kUp) * Vec3(0.f, 0.f, -distance);
  transform().SetPosition(centre + offset + kUp * height);
  transform().LookAt(centre + kUp * lookHeight);
}

// ---------------------------------------------------------------- drag surface

void CameraDragSurface::Update() {
  const HoldButton* area = gameObject().GetComponent<HoldButton>();
  if (!area || !area->held()) return;
  PlayerCamera* cam = playerCamera.Get();
  if (!cam) {
    cam = FindObjectOfType<PlayerCamera>();
    playerCamera = Ref<PlayerCamera>(cam);
  }
  if (!cam) return;
  cam->AddOrbit(Input::GetAxis("Mouse X") * degreesPerPixel, -Input::GetAxis("Mouse Y") * degreesPerPixel * 0.5f);
}

}  // namespace fr
