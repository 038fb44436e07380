// What the promotions remember for one run of the game (one engine): whether
// each promotion class has started a descriptor download. Never reset while
// the run lasts. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class PromotionRun final : public EngineSystem {
 public:
  static PromotionRun& Current() { return Engine::Current()->GetOrAddSystem<PromotionRun>(); }

  bool selfUpdatesChecked = false;
  bool fullscreenUpdatesChecked = false;
};

}  // namespace fr
