/*
 * Works out from platform, stored mode and latest input whether the groups show, and switches them
 * on a change.
 */
#include "settings/touch_controls.h"

#include <cmath>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace fr {

namespace {

// A driving key or the gamepad's sticks, triggers or handbrake in use this frame.
bool DrivingByKeysOrPad() {
  for (DriveAction a :
       {DriveAction::Gas, DriveAction::Brake, DriveAction::Left, DriveAction::Right, DriveAction::Handbrake})
    if (KeyBindings::Held(a)) return true;
  const GamepadState pad = Input::gamepad();
  return pad.connected && (std::abs(pad.steer) > 0.25f || pad.gas > 0.1f || pad.brake > 0.1f || pad.handbrake);
}

}  // namespace

TouchControls::Mode TouchControls::StoredMode() {
  const int v = PlayerPrefs::GetInt(kTouchControlsKey, kAuto);
  return v == kAlways || v == kNever ? static_cast<Mode>(v) : kAuto;
}

// Presses made before this start are not taken for a touch.
void TouchControls::Start() { presses_ = EventSystem::PlayAreaPresses(); }

void TouchControls::Update() {
  if (Application::isMobilePlatform()) return Show(true);
  const uint64_t presses = EventSystem::PlayAreaPresses();
  const bool touched = presses != presses_;
  // Updated in each mode off the phones, so a press made under ALWAYS does not count as new after
  // a change to AUTO.
  presses_ = presses;
  switch (StoredMode()) {
    case kAlways: return Show(true);
    case kNever: return Show(false);
    case kAuto:
      // A touch wins over a key held in the same frame; with neither, the last decision stands.
      if (touched)
        keysDriving_ = false;
      else if (DrivingByKeysOrPad())
        keysDriving_ = true;
      return Show(!keysDriving_);
  }
}

void TouchControls::Show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  for (const Ref<GameObject>& g : groups)
    if (GameObject* o = g.Get()) o->SetActive(on);
}

}  // namespace fr
