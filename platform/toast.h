// A short message near the bottom of the screen for about two seconds, as
// phones show them. It is ordinary interface (a canvas kept across scene
// loads), so it shows in the window and can be checked headless.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace fr {

// Marks where this scene's toasts show: the toast takes this object's anchor
// and position (a RectTransform on the same object), read as a place on the
// whole screen. Of the anchors switched on, the one switched on last wins, so
// a panel that opens over a screen can bring its own free place. Without one,
// toasts show at the bottom centre, above the usual controls.
class ToastAnchor : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

class Toast {
 public:
  static constexpr float kShortSeconds = 2.f;
  static constexpr float kLongSeconds = 3.5f;

  // Replaces any toast showing now. Times are real time, so a paused game still clears it.
  static void Show(std::string_view text, float seconds = kShortSeconds);
  // The text showing now, or empty.
  static std::string current();
  // Every text shown so far, oldest first.
  static std::vector<std::string> history();
};

}  // namespace fr
