// What the promotions remember for one run of the game (one engine): whether
// each promotion class has started a descriptor download, and the full-screen
// promotion's one showing after a drive (the drive's MAIN MENU notes that the
// player is leaving a drive; the main menu opens the promotion as it starts,
// once a run, counting only a showing that had an app to show). Never reset
// while the run lasts. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class PromotionRun final : public EngineSystem {
 public:
  static PromotionRun& Current() { return Engine::Current()->GetOrAddSystem<PromotionRun>(); }

  bool selfUpdatesChecked = false;
  bool fullscreenUpdatesChecked = false;
  bool leavingDriveForMenu = false;
  bool fullscreenShownAfterDrive = false;
};

}  // namespace fr
