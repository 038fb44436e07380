/*
 * Stores a pressed mode under the key that TouchControls reads and lights its highlight, on a
 * press and on enable.
 */
#include "settings/touch_controls_choice.h"

#include <string>

#include "platform/prefs.h"
#include "settings/touch_controls.h"

namespace fr {

// StoredMode turns an unknown stored number into AUTO, so one highlight matches.
void TouchControlsChoice::OnEnable() { Show(TouchControls::StoredMode()); }

void TouchControlsChoice::Choose(int mode) {
  if (mode != TouchControls::kAuto && mode != TouchControls::kAlways && mode != TouchControls::kNever) {
    Log::Warning("Touch controls choice " + std::to_string(mode) +
                 " does not exist (0 auto, 1 always, 2 never); the stored choice stays");
    return;
  }
  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, mode);
  Show(mode);
}

void TouchControlsChoice::Show(int mode) {
  for (size_t i = 0; i < highlights.size(); ++i)
    if (GameObject* h = highlights[i].Get()) h->SetActive(static_cast<int>(i) == mode);
}

}  // namespace fr
