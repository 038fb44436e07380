/*
 * Turns on-screen controls into driver inputs. The steering wheel follows a sideways drag and
 * springs back when let go, while MobileDriveButtons::Read merges pedals, buttons, wheel or tilt
 * according to the steering setting. Its Update shows only the controls that setting uses and
 * moves the brake for wheel steering, remembering the brake's own layout so it can be put back.
 */
#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/vehicle.h"

namespace fr {

// ---------------------------------------------------------------- steering wheel

void SteeringWheel::SetAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  angle_ = std::clamp(degrees, -maxAngle, maxAngle);
}

// Screen pixels per layout unit, so a drag turns the wheel equally at any UI scale: 200 units
// drawn 400 pixels wide give 2. Returns 1 when a size is missing or not positive, because the
// caller divides by it.
float SteeringWheel::PixelsPerUnit() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  const std::optional<UiRect> r = ScreenRectOf(gameObject());
  if (!rt || !r || !(rt->sizeDelta.x > 0.f) || !(r->size().x > 0.f)) return 1.f;
  return r->size().x / rt->sizeDelta.x;
}

void SteeringWheel::Update() {
  const HoldButton* grip = GetComponent<HoldButton>();
  const bool holding = grip && grip->held();
  if (holding) {
    // Remembers the angle at the moment of the grab, so taking hold of a turning wheel doesn't
    // make it jump.
    if (!held_) {
      held_ = true;
      pressAngle_ = angle_;
    }
    const float dx = grip->pointerPosition().x - grip->pressPosition().x;
    // Measured from the press point, not added up per frame. From 30 degrees, 100 pixels at 2
    // pixels per unit and 0.5 degrees per unit give 55.
    SetAngle(pressAngle_ + dx / PixelsPerUnit() * degreesPerUnit);
    return;
  }
  held_ = false;
  const float step = returnSpeed * Time::unscaledDeltaTime();
  angle_ = angle_ > 0.f ? std::max(0.f, angle_ - step) : std::min(0.f, angle_ + step);
}

// A wheel hidden in mid-turn would otherwise come back still turned.
void SteeringWheel::OnDisable() {
  held_ = false;
  angle_ = 0.f;
}

// ---------------------------------------------------------------- buttons

namespace {
bool Held(const Ref<HoldButton>& b) {
  const HoldButton* h = b.Get();
  // The enabled check keeps a button that was hidden while pressed from counting as held.
  return h && h->held() && h->isActiveAndEnabled();
}
}  // namespace

DriverInputs MobileDriveButtons::Read() const {
  DriverInputs in;
  in.gas = (gasByCode_ || Held(gasButton)) ? 1.f : 0.f;
  in.brake = Held(brakeButton) ? 1.f : 0.f;
  in.handbrake = Held(handbrakeButton);
  switch (VehicleSettings::steeringInput()) {
    // Left and right together cancel to 0.
    case SteeringInput::Buttons: in.steer = (Held(rightButton) ? 1.f : 0.f) - (Held(leftButton) ? 1.f : 0.f); break;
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
  if (GameObject* hint = tiltHint.Get())
    hint->SetActive(mode == SteeringInput::Tilt && VehicleSettings::tiltFromPointer());
  PlaceBrake(mode == SteeringInput::SteeringWheel);
}

// With the wheel, the brake sits on the hand side "ControlDirection" names;
// other values leave it where it is.
void MobileDriveButtons::PlaceBrake(bool wheel) {
  HoldButton* brake = brakeButton.Get();
  RectTransform* rt = brake ? brake->gameObject().GetComponent<RectTransform>() : nullptr;
  RectTransform* home = brakeHome_.rect.Get();
  // Runs before the early return below, so leaving wheel steering still restores the brake.
  if (home && (home != rt || !wheel)) {  // the slot changed or the wheel went: back home
    home->anchorMin = brakeHome_.anchorMin;
    home->anchorMax = brakeHome_.anchorMax;
    home->anchoredPosition = brakeHome_.anchoredPosition;
    brakeHome_ = {};
  }
  if (!wheel || !rt) return;
  const int side = PlayerPrefs::GetInt(kControlDirectionKey, -1);
  const RectTransform* anchor = side == 0 ? leftBrakeAnchor.Get() : side == 1 ? rightBrakeAnchor.Get() : nullptr;
  if (!anchor) return;
  // Saved only before the first move; saving again on later frames would record the anchor's place
  // as home.
  if (!brakeHome_.rect.Get()) brakeHome_ = {Ref<RectTransform>(rt), rt->anchorMin, rt->anchorMax, rt->anchoredPosition};
  rt->anchorMin = anchor->anchorMin;
  rt->anchorMax = anchor->anchorMax;
  rt->anchoredPosition = anchor->anchoredPosition;
}

}  // namespace fr
