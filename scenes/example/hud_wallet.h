// The player's wallet on screen: cash and diamonds as stored (GameData),
// read every frame and written to the labels only when they change, so every
// payment and pickup shows at once. Main thread only; the labels are set by
// the HUD builder and may be missing (then nothing is written).
#pragma once

#include <cstdint>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class HudWallet : public Component {
 public:
  Ref<Text> cash;
  Ref<Text> diamonds;

  void OnEnable() override;  // shows the current amounts at once
  void Update() override;

 private:
  int64_t shownCash_ = -1, shownDiamonds_ = -1;  // -1: nothing shown yet
  void Refresh(bool force);
};

}  // namespace fr
