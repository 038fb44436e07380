// Whether the on-screen driving controls (pedals, steering, handbrake) show.
// On a phone they always do. Elsewhere the player's choice, stored under
// kTouchControlsKey, says: AUTO (the default) hides them while the keyboard
// or a gamepad drives and brings them back at the first touch or click on
// the play area; ALWAYS and NEVER do what they say. The choice is read every
// frame, so a change in the settings shows at once. The controls that stay
// on screen whatever the choice (pause, CARS, NOS, RESET) are not its business.
//
// It switches GROUPS on and off, objects that hold nothing but those controls,
// and never touches what is inside them (the steering setting picks the
// arrows or the wheel there). Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/pref_keys.h"
#include "platform/engine.h"

namespace fr {

class TouchControls : public Component {
 public:
  // int: one of Mode.
  static constexpr const char* kTouchControlsKey = pref_keys::kTouchControlsKey;
  enum Mode : int { kAuto = 0, kAlways = 1, kNever = 2 };
  // The stored choice; an unknown number reads as AUTO.
  static Mode StoredMode();
  // The captions of the choices, in the order of Mode.
  static constexpr const char* kModeNames[3] = {"AUTO", "ALWAYS", "NEVER"};

  std::vector<Ref<GameObject>> groups;

  bool shown() const { return shown_; }
  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
  bool shown_ = true;
  bool keysDriving_ = false;  // AUTO: the keyboard or a gamepad took over
  uint64_t presses_ = 0;      // the play-area presses seen so far
};

}  // namespace fr
