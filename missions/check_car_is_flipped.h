// Tells whether the car it rides on is stuck on its roof or side, and rights
// it. CarIsFlipped is true on every physics step while some collider stays in
// this object's trigger volume and false once one leaves it; on a vehicle it
// is also true while the car lies tipped over (leaning more than
// kTippedDegrees) and nearly still. After kRightAfterSeconds of that the car
// is put back on its wheels, as the RESET control does at once.
// Main thread only; acts in physics steps.
#pragma once

#include "platform/engine.h"

namespace fr {

class CheckCarIsFlipped : public Component, public FoundOnFirstUse<CheckCarIsFlipped> {
 public:
  static constexpr float kTippedDegrees = 60.f;
  static constexpr float kStillKmh = 8.f;
  static constexpr float kRightAfterSeconds = 3.f;

  bool CarIsFlipped = false;

  void OnTriggerStay(Collider&) override { CarIsFlipped = true; }
  void OnTriggerExit(Collider&) override { CarIsFlipped = false; }
  void FixedUpdate() override;

  // Seconds the car has lain tipped over so far.
  float tippedFor() const { return tippedFor_; }

 private:
  float tippedFor_ = 0.f;
};

}  // namespace fr
