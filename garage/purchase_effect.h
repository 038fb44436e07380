// The celebration of a new car: particle bursts around the display spot,
// played by a purchase and by the first garage visit's gift. One per scene,
// reached through Instance(). Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace fr {

class PurchaseEffect : public Component, public FoundOnFirstUse<PurchaseEffect>, public SceneFieldOwner {
 public:
  SceneRefList<ParticleSystem> Particles{this, "Particles"};

  // Starts every effect of Particles, in order (a missing one is skipped).
  void PlayPurchaseEffect();
};

}  // namespace fr
