/*
 * Starts the listed particle systems in order, skipping empty references.
 */
#include "garage/purchase_effect.h"

namespace fr {

void PurchaseEffect::PlayPurchaseEffect() {
  for (const Ref<ParticleSystem>& p : Particles)
    if (ParticleSystem* fx = p.Get()) fx->Play();
}

}  // namespace fr
