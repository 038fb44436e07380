// Tweens: interface rectangles moved to a new anchored position over a few
// seconds of real time, so they run on while the game is paused (time scale
// 0) and at their own pace under slow motion. Easing curves map the share of
// the time gone (0..1) to the share of the way travelled; Spring overshoots
// the target a little and settles on it, like a card on a spring.
//
// A tween is a component on the moved object: it advances in that object's
// Update by the frame's real time, pauses while the object is switched off,
// and goes with the object. A new tween of the same rectangle replaces the
// one under way, starting from where the rectangle is now. When it ends the
// rectangle sits exactly on the target and the tween removes itself.
//
// Why not libtweeny: it has no spring curve, and it is a value interpolator
// stepped by its caller; the stepping in real time, the weak hold on the
// rectangle and the lifetime are what this file is about.
// Main thread only.
#pragma once

#include <functional>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

enum class Ease { Linear, OutQuad, InOutSine, Spring };

// The share of the way travelled after share T (clamped to 0..1) of the time.
// Every curve starts at 0 and ends exactly at 1.
float Evaluate(Ease ease, float t);

class RectTween : public Component {
 public:
  Vec2 from{0.f};
  Vec2 to{0.f};
  float seconds = 1.f;
  Ease ease = Ease::Spring;
  std::function<void()> onComplete;  // runs once, after the last move

  float elapsed() const { return elapsed_; }
  void Update() override;

 private:
  float elapsed_ = 0.f;
};

class Tween {
 public:
  // Moves RECT's anchored position from where it is to TARGET over SECONDS of
  // real time. SECONDS <= 0 puts it there at once. Returns the tween.
  static RectTween& Move(RectTransform& rect, Vec2 target, float seconds, Ease ease = Ease::Spring,
                         std::function<void()> onComplete = {});
  // Stops RECT's tween where it is, without its completion.
  static void Cancel(RectTransform& rect);
  static bool IsTweening(const RectTransform& rect);
};

}  // namespace fr
