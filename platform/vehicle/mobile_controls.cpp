#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/vehicle.h"

namespace fr {

// ---------------------------------------------------------------- steering wheel

void SteeringWheel::Press() {
  held_ = true;
  pressAngle_ = angle_;
  pressX_ = Input::mousePosition().x;
}

void SteeringWheel::Release() { held_ = false; }

void SteeringWheel::SetAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  angle_ = std::clamp(degrees, -maxAngle, maxAngle);
}

void SteeringWheel::Update() {
  if (held_) {
    SetAngle(pressAngle_ + (Input::mousePosition().x - pressX_) * degreesPerPixel);
    return;
  }
  const float step = returnSpeed * Time::unscaledDeltaTime();
  angle_ = angle_ > 0.f ? std::max(0.f, angle_ - step) : std::min(0.f, angle_ + step);
}

// ---------------------------------------------------------------- buttons

namespace {
bool Held(const Ref<HoldButton>& b) {
  const HoldButton* h = b.Get();
  return h && h->held() && h->isActiveAndEnabled();
}
}  // namespace

DriverInputs MobileDriveButtons::Read() const {
  DriverInputs in;
  in.gas = (gasByCode_ || Held(gasButton)) ? 1.f : 0.f;
  in.brake = Held(brakeButton) ? 1.f : 0.f;
  in.handbrake = Held(handbrakeButton);
  switch (VehicleSettings::steeringInput()) {
    case SteeringInput::Buttons:
      in.steer = (Held(rightButton) ? 1.f : 0.f) - (Held(leftButton) ? 1.f : 0.f);
      break;
    case SteeringInput::SteeringWheel:
      if (const SteeringWheel* w = steeringWheel.Get(); w && w->isActiveAndEnabled()) in.steer = w->input();
      break;
    case SteeringInput::Tilt:
      in.steer = std::clamp(VehicleSettings::deviceTilt() * VehicleSettings::tiltSensitivity(), -1.f, 1.f);
      break;
  }
  return in;
}

void MobileDriveButtons::Update() {
  const SteeringInput mode = VehicleSettings::steeringInput();
  auto show = [](const auto& ref, bool on) {
    if (auto* c = ref.Get()) c->gameObject().SetActive(on);
  };
  show(leftButton, mode == SteeringInput::Buttons);
  show(rightButton, mode == SteeringInput::Buttons);
  show(steeringWheel, mode == SteeringInput::SteeringWheel);
  if (mode != SteeringInput::SteeringWheel) return;
  // With the wheel, the brake sits on the hand side "ControlDirection" names.
  const int side = PlayerPrefs::GetInt(kControlDirectionKey, -1);
  const RectTransform* anchor = side == 0 ? leftBrakeAnchor.Get() : side == 1 ? rightBrakeAnchor.Get() : nullptr;
  HoldButton* brake = brakeButton.Get();
  if (!anchor || !brake) return;
  if (RectTransform* rt = brake->gameObject().GetComponent<RectTransform>()) {
    rt->anchorMin = anchor->anchorMin;
    rt->anchorMax = anchor->anchorMax;
    rt->anchoredPosition = anchor->anchoredPosition;
  }
}

}  // namespace fr
